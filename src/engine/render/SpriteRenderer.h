#pragma once
// Draws an image (by resource path) or a coloured shape at its object's transform: position,
// rotation, scale and flip. Swapping the sprite is setting another path.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawableComponent.h"

namespace engine {

enum class SpriteShape { None, Rect, Circle, Polygon, Capsule };

class SpriteRenderer : public DrawableComponent {
public:
    // Image: resource path ("Sprites/Gun/gun_0"); empty draws the shape instead.
    std::string sprite;
    float pixelsPerUnit = 100;  // image pixels per world unit
    // Shape art, in local units about the object's origin (plus `offset`).
    SpriteShape shape = SpriteShape::Rect;
    Vector2 size{1, 1};           // rect and capsule; an image of this size when set explicitly
    float radius = 0.5f;          // circle
    std::vector<Vector2> points;  // polygon
    Vector2 offset{};
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void SetSprite(std::string resourcePath);
    void SetColor(Color c) { color = c; }
    void SetAlpha(float a) { color.a = a; }
    // Size of the image in world units at scale 1 (its pixels / pixelsPerUnit, or `size`).
    Vector2 SpriteWorldSize(Renderer& renderer);
    // Makes an explicit `size` stretch the image.
    void SetImageSize(Vector2 worldSize) {
        size = worldSize;
        imageSizeSet_ = true;
    }

    void Draw(Renderer& renderer, const Camera& camera) override;
    bool Visible() const override;
    void Configure(const Json& fields) override;
    std::string_view TypeName() const override { return "SpriteRenderer"; }

    static SpriteShape ShapeFromName(std::string_view name);
    // Outline of a capsule of the given size (the long axis gets round ends), for drawing and colliders.
    static std::vector<Vector2> CapsuleOutline(Vector2 size, int segmentsPerEnd = 10);

private:
    TextureId Texture(Renderer& renderer);
    std::string loadedPath_;
    TextureId texture_{};
    Renderer* loadedBy_ = nullptr;
    bool imageSizeSet_ = false;
};

}  // namespace engine
