#pragma once
// Hands the frame's pointers (mouse and fingers) to the on-screen widgets, right after the input
// system has sampled them. The program installs it with its engine; sandbox runs do the same so
// that clicks made through the input system reach the canvases.
#include "engine/core/Runtime.h"

namespace engine::ui {

class UiPointerBridge : public EngineSystem {
public:
    void FrameStart() override;
    int Order() const override { return 10; }  // after the input system's sampling

    // Adds the process's bridge to the runtime (again after Runtime::Reset, which drops every
    // system), and takes it out.
    static void Install();
    static void Uninstall();
};

}  // namespace engine::ui
