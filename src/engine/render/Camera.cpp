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
void Forget(Camera* c) {
    auto& l = Enabled();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
}
}  // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (first == nullptr) first = c;
    }
    return first;
}

Vector2 Camera::position() const {
    return (gameObject() ? transform().position() : detachedPosition_) + viewOffset;
}

float Camera::PixelsPerUnit() const {
    // A size of 0 or less would divide by zero; such a camera shows one unit per screen height.
    float size = orthographicSize > 1e-4f ? orthographicSize : 0.5f;
    return Renderer::kLogicalHeight / (2.0f * size);
}

Vector2 Camera::WorldToScreen(Vector2 world) const {
    const float ppu = PixelsPerUnit();
    const Vector2 c = position();
    return {Renderer::kLogicalWidth * 0.5f + (world.x - c.x) * ppu,
            Renderer::kLogicalHeight * 0.5f - (world.y - c.y) * ppu};
}

Vector2 Camera::ScreenToWorld(Vector2 screen) const {
    const float ppu = PixelsPerUnit();
    const Vector2 c = position();
    return {c.x + (screen.x - Renderer::kLogicalWidth * 0.5f) / ppu,
            c.y - (screen.y - Renderer::kLogicalHeight * 0.5f) / ppu};
}

Rect Camera::VisibleWorldRect() const {
    const Vector2 c = position();
    const float hh = Renderer::kLogicalHeight * 0.5f / PixelsPerUnit();
    const float hw = hh * kAspect;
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
}

}  // namespace engine
