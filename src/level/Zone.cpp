/*
 * Closes and opens a stretch of the level by switching its wall objects and setting the camera's
 * horizontal margins. Awake hides everything and subscribes to ClearZone. Lock raises both walls
 * and passes their positions to the camera, and the event later lowers the end wall. Handles are
 * looked up at each use, so a wall that is gone is skipped.
 */
#include "level/Zone.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "foundation/EventDispatcher.h"
#include "level/CameraFollow.h"

namespace game {
namespace {
void Show(const engine::Handle<engine::GameObject>& h, bool show) {
    if (auto* g = h.Get()) g->SetActive(show);
}
bool Shown(const engine::Handle<engine::GameObject>& h) {
    auto* g = h.Get();
    return g != nullptr && g->activeSelf();
}
}  // namespace

void Zone::Awake() {
    HideAll();
    // The camera has panned back to the soldier: the way on opens.
    EventDispatcher::Instance().RegisterListener<EventID::ClearZone>(this, [this](int zoneId) {
        // The event reaches other zones' listeners too, hence the id test. The final zone, and one
        // with isLockWallEndWhenClear set, keep their end wall as it is.
        if (zoneId == id && !isFinalZone && !isLockWallEndWhenClear) ShowWallEnd(false);
    });
}

void Zone::HideAll() {
    ShowWallStart(false);
    ShowWallEnd(false);
    ShowObjects(false);
}

// The walls close even when SetCameraMargin refuses; its result is not used here.
void Zone::Lock() {
    ShowWallStart(true);
    ShowWallEnd(true);
    SetCameraMargin();
}

void Zone::ShowObjects(bool show) {
    for (const auto& h : objectAppearWhenClear) Show(h, show);
}

bool Zone::SetCameraMargin() {
    CameraFollow* cam = CameraFollow::Current();
    auto* ws = wallStart.Get();
    auto* we = wallEnd.Get();
    using D = CameraLockDirection;
    // The walls must face each other. With the default Left and Right, walls at x 10 and 30 give
    // margins 10 and 30; in a zone played leftwards the start wall is the right margin.
    bool startRight = wallStartLockDir == D::Right && wallEndLockDir == D::Left;
    bool startLeft = wallStartLockDir == D::Left && wallEndLockDir == D::Right;
    if (!startRight && !startLeft) {
        engine::Log::Info(
            engine::Format("Invalid lock dir, wall start={0}, wall end={1}",
                           {std::string(EnumName(wallStartLockDir)), std::string(EnumName(wallEndLockDir))}));
        return false;
    }
    // Without a camera or either wall, both margins stay as they were and nothing is logged.
    if (cam == nullptr || ws == nullptr || we == nullptr) return false;
    float sx = ws->transform().position().x, ex = we->transform().position().x;
    if (startRight) {
        cam->SetMarginRight(sx);
        cam->SetMarginLeft(ex);
    } else {
        cam->SetMarginLeft(sx);
        cam->SetMarginRight(ex);
    }
    return true;
}

void Zone::ShowWallStart(bool show) {
    Show(wallStart, show);
}
void Zone::ShowWallEnd(bool show) {
    Show(wallEnd, show);
}
bool Zone::IsWallStartShown() const {
    return Shown(wallStart);
}
bool Zone::IsWallEndShown() const {
    return Shown(wallEnd);
}

}  // namespace game
