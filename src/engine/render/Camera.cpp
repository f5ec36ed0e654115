/*
 * Tracks the enabled cameras in one shared list, from which the main camera and the view cameras
 * are picked, and converts between world units (y up) and logical screen pixels (y down). The
 * conversions share position(), ScreenRect() and PixelsPerUnit(), so a change to one of these
 * shifts drawing and picking alike.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/JsonUtil.h"

namespace engine {
namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> list;
    return list;
}
// Does nothing for a camera that is not listed, so disabling, destroying and the destructor can
// each call it in turn.
void Forget(Camera* c) {
    auto& l = Enabled();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
}
}  // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        if (!c->isActiveAndEnabled() || c->IsView()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (first == nullptr) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::Views() {
    std::vector<Camera*> views;
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled() && c->IsView()) views.push_back(c);
    return views;
}

Rect Camera::ScreenRect() const {
    if (IsView()) return viewport;
    return {0, 0, static_cast<float>(Renderer::kLogicalWidth), static_cast<float>(Renderer::kLogicalHeight)};
}

Vector2 Camera::position() const {
    return (gameObject() ? transform().position() : detachedPosition_) + viewOffset;
}

float Camera::PixelsPerUnit() const {
    // A size of 0 or less would divide by zero; such a camera shows one unit per screen height.
    float size = orthographicSize > 1e-4f ? orthographicSize : 0.5f;
    // The screen height spans twice the size: 1080 pixels at size 5 give 1080 / 10 = 108 pixels
    // per unit.
    return ScreenRect().h / (2.0f * size);
}

Vector2 Camera::WorldToScreen(Vector2 world) const {
    const float ppu = PixelsPerUnit();
    const Vector2 c = position();
    const Rect r = ScreenRect();
    // World y is subtracted because screen y grows downward. With a full-screen camera at the
    // origin and size 5, world (1, 1) lands on (960 + 108, 540 - 108) = (1068, 432). ScreenToWorld
    // is the exact inverse and must change along with this.
    return {r.x + r.w * 0.5f + (world.x - c.x) * ppu, r.y + r.h * 0.5f - (world.y - c.y) * ppu};
}

Vector2 Camera::ScreenToWorld(Vector2 screen) const {
    const float ppu = PixelsPerUnit();
    const Vector2 c = position();
    const Rect r = ScreenRect();
    return {c.x + (screen.x - r.x - r.w * 0.5f) / ppu, c.y - (screen.y - r.y - r.h * 0.5f) / ppu};
}

Rect Camera::VisibleWorldRect() const {
    const Vector2 c = position();
    // Derived from PixelsPerUnit() instead of orthographicSize, so the substitute for a size near
    // 0 applies here too: size 0 gives a half height of 0.5.
    const float hh = ScreenRect().h * 0.5f / PixelsPerUnit();
    const float hw = hh * aspect();
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

void Camera::OnEnable() {
    auto& l = Enabled();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}
void Camera::OnDisable() {
    Forget(this);
}
void Camera::OnDestroy() {
    Forget(this);
}
Camera::~Camera() {
    Forget(this);
}

void Camera::Configure(const Json& fields) {
    orthographicSize = ReadAmount(fields, "orthographicSize", orthographicSize);
    backgroundColor = ReadColor(fields, "backgroundColor", backgroundColor);
    // An array of another length is ignored and the current viewport stays.
    if (auto it = fields.find("viewport"); it != fields.end() && it->is_array() && it->size() == 4)
        viewport = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    viewSortingOrder = Read<int>(fields, "viewSortingOrder", viewSortingOrder);
    clearViewport = Read<bool>(fields, "clearViewport", clearViewport);
}

}  // namespace engine
