#pragma once
// The orthographic game camera. It shows `orthographicSize` world units above and below its
// object's position, 16:9 wide, on the 1920x1080 logical screen (y down).
//
// A camera with a viewport (a rectangle of the logical screen) is a view camera: it shows
// only the world of its own object's scene (a sub-scene, engine/core/SubScenes.h), as wide as
// its rectangle, cut to the rectangle, among the screen drawables at `viewSortingOrder`
// (before the screen drawables of that same order). The main camera leaves such a scene out.
#include <string_view>
#include <vector>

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
    // The screen rectangle a view camera draws into (logical pixels); empty: the whole screen.
    Rect viewport{};
    int viewSortingOrder = 0;
    // Fills the viewport before the view is drawn (a view camera only).
    bool clearViewport = true;
    // A hosted view is drawn by whoever hosts it (a screen widget, RenderSystem::DrawView),
    // not by the render system's screen pass.
    bool hostedView = false;

    // The enabled camera tagged "MainCamera", else the first enabled one; null when none.
    // View cameras are never the main camera.
    static Camera* main();
    // The enabled view cameras, in the order they were enabled.
    static std::vector<Camera*> Views();
    bool IsView() const { return viewport.w > 0 && viewport.h > 0; }
    // The screen rectangle the camera draws into.
    Rect ScreenRect() const;

    // Where the picture is taken from: the camera object's world position (a detached camera's
    // SetDetachedPosition) plus viewOffset.
    Vector2 position() const;
    void SetDetachedPosition(Vector2 p) { detachedPosition_ = p; }

    float aspect() const { return IsView() ? viewport.w / viewport.h : kAspect; }
    float HalfHeight() const { return orthographicSize; }
    float HalfWidth() const { return orthographicSize * aspect(); }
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
