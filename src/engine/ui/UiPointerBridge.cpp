/*
 * Each frame, passes the sampled pointers to the canvases' static routing; one static object
 * serves every Install and Uninstall.
 */
#include "engine/ui/UiPointerBridge.h"

#include "engine/input/Input.h"
#include "engine/ui/UiCanvas.h"

namespace engine::ui {
namespace {
UiPointerBridge& Bridge() {
    static UiPointerBridge bridge;
    return bridge;
}
}  // namespace

void UiPointerBridge::FrameStart() {
    for (const Pointer& p : Input::Pointers()) {
        const int id = static_cast<int>(p.id);
        if (p.down)
            UiCanvas::RoutePointerDown(p.position, id);
        else if (p.held)
            UiCanvas::RoutePointerMove(p.position, id);
        // Not part of the else chain: a pointer that goes down and up within one frame sends its
        // press first, then its release.
        if (p.up) UiCanvas::RoutePointerUp(p.position, id);
    }
}

void UiPointerBridge::Install() {
    Runtime::AddSystem(&Bridge());
}

void UiPointerBridge::Uninstall() {
    Runtime::RemoveSystem(&Bridge());
}

}  // namespace engine::ui
