#pragma once
// The program's routing of the frame's pointers to the screens (EngineSetup in src/app), for
// runs in the sandbox: the built-in player's mouse clicks reach the canvases as they do in the
// program.
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UiCanvas.h"

namespace game::test {

class PointerRouting : public engine::EngineSystem {
public:
    void FrameStart() override {
        for (const engine::Pointer& p : engine::Input::Pointers()) {
            const int id = static_cast<int>(p.id);
            if (p.down)
                engine::ui::UiCanvas::RoutePointerDown(p.position, id);
            else if (p.held)
                engine::ui::UiCanvas::RoutePointerMove(p.position, id);
            if (p.up) engine::ui::UiCanvas::RoutePointerUp(p.position, id);
        }
    }
    int Order() const override { return 10; }  // after the input system's sampling

    // Adds it to the runtime (again after Runtime::Reset, which drops every system).
    static void Install() {
        static PointerRouting routing;
        engine::Runtime::AddSystem(&routing);
    }
};

}  // namespace game::test
