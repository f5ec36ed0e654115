/*
 * Draws an image or a plain coloured shape at its object's place in the world. Draw folds the flip
 * flags into the object's matrix, then gives the backend either an image rectangle with angle and
 * mirror, or shape points taken through that matrix and the camera. Images load on first use,
 * through a cache that Draw and SpriteWorldSize share.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/JsonUtil.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string resourcePath) {
    sprite = std::move(resourcePath);
}

bool SpriteRenderer::Visible() const {
    if (!DrawableComponent::Visible() || color.a <= 0) return false;
    return !sprite.empty() || shape != SpriteShape::None;
}

// The path and renderer are noted before the load, so a failed load is cached too and is not
// retried until either one changes.
TextureId SpriteRenderer::Texture(Renderer& renderer) {
    if (sprite != loadedPath_ || loadedBy_ != &renderer) {
        loadedPath_ = sprite;
        loadedBy_ = &renderer;
        texture_ = sprite.empty() ? TextureId{} : renderer.LoadTexture(sprite);
    }
    return texture_;
}

Vector2 SpriteRenderer::SpriteWorldSize(Renderer& renderer) {
    if (imageSizeSet_) return size;
    TextureId t = Texture(renderer);
    if (!t) return {};
    // Zero or less would break the division, so it counts as 100: a 200 pixel wide image is then 2
    // units wide.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return renderer.TextureSize(t) / ppu;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    Affine2 m = gameObject() ? transform().LocalToWorld() : Affine2{};
    // Local mirroring first, so flipX composes with the object's own flip.
    if (flipX) {
        m.a = -m.a;
        m.b = -m.b;
    }
    if (flipY) {
        m.c = -m.c;
        m.d = -m.d;
    }
    // The offset is added before the matrix, so flips, turns and scale move it as well.
    auto toScreen = [&](Vector2 local) { return camera.WorldToScreen(m.Apply(local + offset)); };

    if (!sprite.empty()) {
        TextureId t = Texture(renderer);
        if (t) {
            // Split the world matrix into mirror, rotation and scale for the backend's blit.
            bool mirrored = m.Determinant() < 0;
            // The mirror is taken out of the x axis before the angle is read. With flipX alone on
            // an unturned object, a goes from -1 back to 1 and the angle is 0; with flipY alone it
            // is a mirror plus a half turn.
            float a = mirrored ? -m.a : m.a, b = mirrored ? -m.b : m.b;
            float angle = std::atan2(b, a) * kRad2Deg;
            // Axis lengths carry no sign, so flips reach the backend only through the angle and
            // the mirror flag.
            float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
            Vector2 world = SpriteWorldSize(renderer);
            float ppu = camera.PixelsPerUnit();
            float w = world.x * sx * ppu, h = world.y * sy * ppu;
            Vector2 c = toScreen({0, 0});
            renderer.DrawTexture(t, Rect{}, Rect{c.x - w * 0.5f, c.y - h * 0.5f, w, h}, angle, mirrored, color);
            return;
        }
        // A missing image falls back to the shape art, so the object stays visible.
    }

    switch (shape) {
        case SpriteShape::None:
            return;
        case SpriteShape::Rect: {
            Vector2 h = size * 0.5f;
            renderer.FillPolygon(
                {toScreen({-h.x, -h.y}), toScreen({h.x, -h.y}), toScreen({h.x, h.y}), toScreen({-h.x, h.y})}, color);
            return;
        }
        case SpriteShape::Circle: {
            float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
            // A circle stays round under uneven scale by using the mean: radius 1 scaled by 2 and
            // 4 is drawn as 3 units.
            renderer.FillCircle(toScreen({0, 0}), radius * (sx + sy) * 0.5f * camera.PixelsPerUnit(), color);
            return;
        }
        case SpriteShape::Polygon: {
            if (points.size() < 3) return;
            std::vector<Vector2> out;
            out.reserve(points.size());
            for (Vector2 p : points) out.push_back(toScreen(p));
            renderer.FillPolygon(out, color);
            return;
        }
        case SpriteShape::Capsule: {
            std::vector<Vector2> out = CapsuleOutline(size);
            for (Vector2& p : out) p = toScreen(p);
            renderer.FillPolygon(out, color);
            return;
        }
    }
}

// The short side sets the cap radius and the rest of the long side separates the cap centres. Size
// 1 x 3 gives r 0.5 and half 1, so the tips lie at 1.5; a square size gives a circle.
std::vector<Vector2> SpriteRenderer::CapsuleOutline(Vector2 size, int segmentsPerEnd) {
    std::vector<Vector2> out;
    const bool vertical = size.y >= size.x;
    const float r = (vertical ? size.x : size.y) * 0.5f;
    const float half = std::max(0.0f, (vertical ? size.y : size.x) * 0.5f - r);
    if (segmentsPerEnd < 2) segmentsPerEnd = 2;
    // Two half circles, counter-clockwise; along y when tall, along x when wide.
    for (int end = 0; end < 2; ++end) {
        // Each arc starts where a straight side ends, so the two arcs in sequence close the
        // outline without crossing.
        float base = vertical ? (end == 0 ? 0.0f : kPi) : (end == 0 ? -kPi * 0.5f : kPi * 0.5f);
        Vector2 centre = vertical ? Vector2{0, end == 0 ? half : -half} : Vector2{end == 0 ? half : -half, 0};
        // Both ends of the arc are included, as they are the corners of the straight sides.
        for (int i = 0; i <= segmentsPerEnd; ++i) {
            float t = base + kPi * static_cast<float>(i) / static_cast<float>(segmentsPerEnd);
            out.push_back(centre + Vector2{std::cos(t) * r, std::sin(t) * r});
        }
    }
    return out;
}

SpriteShape SpriteRenderer::ShapeFromName(std::string_view name) {
    if (name == "rect" || name == "box" || name == "square") return SpriteShape::Rect;
    if (name == "circle") return SpriteShape::Circle;
    if (name == "polygon") return SpriteShape::Polygon;
    if (name == "capsule") return SpriteShape::Capsule;
    if (name != "none" && !name.empty()) Log::Warning("Unknown sprite shape \"" + std::string(name) + "\"");
    return SpriteShape::None;
}

// Current values serve as the fallbacks, so fields missing from the JSON keep what they had.
void SpriteRenderer::Configure(const Json& fields) {
    ConfigureSorting(fields);
    sprite = Read<std::string>(fields, "sprite", sprite);
    pixelsPerUnit = Read<float>(fields, "pixelsPerUnit", pixelsPerUnit);
    if (auto it = fields.find("shape"); it != fields.end()) shape = ShapeFromName(it->get<std::string>());
    if (fields.contains("size")) SetImageSize(ReadVector2(fields["size"]));
    radius = ReadAmount(fields, "radius", radius);
    if (auto it = fields.find("points"); it != fields.end()) {
        // A given list replaces the old points; with fewer than three, Draw skips the polygon.
        points.clear();
        for (const auto& p : *it) points.push_back(ReadVector2(p));
    }
    offset = ReadVector2(fields, "offset", offset);
    color = ReadColor(fields, "color", color);
    flipX = Read<bool>(fields, "flipX", flipX);
    flipY = Read<bool>(fields, "flipY", flipY);
}

}  // namespace engine
