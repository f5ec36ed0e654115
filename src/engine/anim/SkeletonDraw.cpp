// Drawing of a skeleton's slots: each attachment's shape in its bone's space, through the camera.
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The product is taken per channel, so white leaves the other colour unchanged and a zero in
// either alpha gives zero.
Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void DrawAttachment(Renderer& r, const Camera& cam, const Attachment& a, const Affine2& m, Color c) {
    auto screen = [&](Vector2 local) { return cam.WorldToScreen(m.Apply(local)); };
    // One factor stands for the whole matrix: the square root of its area change, so axes scaled
    // by 4 and 1 give 2. Radius, line width and textured size use it, while corners and points go
    // through the full matrix.
    float scale = std::sqrt(std::fabs(m.Determinant()));
    switch (a.type) {
        case ShapeType::Rect: {
            float rad = a.rotation * kDeg2Rad;
            // These are half-extents turned by the attachment's own rotation: a width of 10 at 90
            // degrees gives ax of about (0, 5).
            Vector2 ax{std::cos(rad) * a.width * 0.5f, std::sin(rad) * a.width * 0.5f};
            Vector2 ay{-std::sin(rad) * a.height * 0.5f, std::cos(rad) * a.height * 0.5f};
            // Without an image, or when its texture does not load, control falls through to the
            // plain filled rectangle below.
            if (!a.image.empty()) {
                TextureId tex = r.LoadTexture(a.image);
                if (tex) {
                    Vector2 centre = screen(a.offset);
                    Vector2 dir = m.ApplyVector(ax);
                    bool mirrored = m.Determinant() < 0;
                    // The angle is read off the transformed width axis, so bone and object
                    // rotation are already in it. Scaling both axes by -1 keeps the determinant
                    // positive and counts as a half turn, not as mirroring.
                    float angle = std::atan2(dir.y, dir.x) * kRad2Deg + (mirrored ? 180.0f : 0.0f);
                    float w = cam.WorldToScreenLength(a.width * scale), h = cam.WorldToScreenLength(a.height * scale);
                    r.DrawTexture(tex, Rect{}, Rect{centre.x - w / 2, centre.y - h / 2, w, h}, angle, mirrored, c);
                    return;
                }
            }
            r.FillPolygon({screen(a.offset - ax - ay), screen(a.offset + ax - ay), screen(a.offset + ax + ay),
                           screen(a.offset - ax + ay)},
                          c);
            return;
        }
        case ShapeType::Circle:
            r.FillCircle(screen(a.offset), cam.WorldToScreenLength(a.radius * scale), c);
            return;
        case ShapeType::Polygon: {
            std::vector<Vector2> pts;
            pts.reserve(a.points.size());
            for (Vector2 p : a.points) pts.push_back(screen(p));
            r.FillPolygon(pts, c);
            return;
        }
        case ShapeType::Line:
            // The line stays open: n points give n - 1 segments.
            for (size_t i = 1; i < a.points.size(); ++i)
                r.DrawLine(screen(a.points[i - 1]), screen(a.points[i]), c,
                           cam.WorldToScreenLength(a.lineWidth * scale));
            return;
    }
}

}  // namespace

void SkeletonAnimation::Draw(Renderer& renderer, const Camera& camera) {
    if (!skeleton_ || gameObject() == nullptr) return;
    const Affine2 object = transform().LocalToWorld();
    const SkeletonData& data = skeleton_->data();
    // Slots are drawn in list order, so the order in the data decides what is painted last.
    for (const SlotData& slot : data.slots) {
        const Attachment* a = skeleton_->SlotAttachment(slot.index);
        if (a == nullptr) continue;
        Color c = Mul(Mul(skeleton_->color, skeleton_->pose().slots[slot.index].color), a->color);
        if (c.a <= 0) continue;
        DrawAttachment(renderer, camera, *a, object * skeleton_->bones()[slot.bone].world, c);
    }
}

}  // namespace engine
