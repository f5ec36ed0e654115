#pragma once
// The orthographic game camera. It shows `orthographicSize` world units above and below its
// object's position, 16:9 wide, on the 1920x1080 logical screen (y down).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr float kAspect = 16.0f / 9.0f;

    float orthographicSize = 5;  // half the visible height, in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Drawing only: the picture is taken from the object's position plus this offset, while
    // whatever follows the camera's object in the world keeps reading the object's position.
    Vector2 viewOffset{};

    // The enabled camera tagged "MainCamera", else the first enabled one; null when none.
    static Camera* main();

    // Where the picture is taken from: the camera object's world position (a detached camera's
    // SetDetachedPosition) plus viewOffset.
    Vector2 position() const;
    void SetDetachedPosition(Vector2 p) { detachedPosition_ = p; }

    float aspect() const { return kAspect; }
    float HalfHeight() const { return orthographicSize; }
    float HalfWidth() const { return orthographicSize * kAspect; }
    // Logical pixels per world unit.
    float PixelsPerUnit() const;

    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;
    float WorldToScreenLength(float worldLength) const { return worldLength * PixelsPerUnit(); }
    // The visible world area: x, y are the left and bottom edges, w, h the size.
    Rect VisibleWorldRect() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Camera() override;
    void Configure(const Json& fields) override;
    std::string_view TypeName() const override { return "Camera"; }

private:
    Vector2 detachedPosition_{};
};

}  // namespace engine
