/*
 * Turns a list of points into a band of triangles. Draw asks BuildStrip for the left and right
 * edge of the line in world space, converts both to screen points and hands them over as a single
 * indexed mesh. BuildStrip takes its points from WorldPoint and its thickness from WidthAt, while
 * ColorAt supplies the gradient. Fewer than two points produce nothing.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/JsonUtil.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Growing keeps the existing points and appends default ones; a negative count empties the
    // line.
    positions_.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void LineRenderer::SetPosition(int index, Vector2 p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " out of " +
                   std::to_string(positionCount()) + " positions");
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
}

Vector2 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector2> points) {
    positions_ = std::move(points);
}

float LineRenderer::WidthAt(int index) const {
    if (!widths_.empty()) {
        size_t i = static_cast<size_t>(std::max(index, 0));
        // A list shorter than the line repeats its last width for the remaining points.
        return widths_[std::min(i, widths_.size() - 1)];
    }
    int n = positionCount();
    // The blend runs by index, not by distance: point 1 of 5 gets t = 0.25 however long the
    // segments are.
    float t = n > 1 ? static_cast<float>(index) / static_cast<float>(n - 1) : 0.0f;
    return mathf::Lerp(startWidth, endWidth, t);
}

Color LineRenderer::ColorAt(float t) const {
    return {mathf::Lerp(startColor.r, endColor.r, t), mathf::Lerp(startColor.g, endColor.g, t),
            mathf::Lerp(startColor.b, endColor.b, t), mathf::Lerp(startColor.a, endColor.a, t)};
}

Vector2 LineRenderer::WorldPoint(int index) const {
    Vector2 p = positions_[static_cast<size_t>(index)];
    return useWorldSpace || gameObject() == nullptr ? p : transform().TransformPoint(p);
}

bool LineRenderer::Visible() const {
    return DrawableComponent::Visible() && positionCount() >= 2 && (startColor.a > 0 || endColor.a > 0);
}

void LineRenderer::BuildStrip(std::vector<Vector2>& left, std::vector<Vector2>& right) const {
    left.clear();
    right.clear();
    const int n = positionCount();
    if (n < 2) return;
    std::vector<Vector2> pts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) pts[static_cast<size_t>(i)] = WorldPoint(i);
    auto segNormal = [&](int a, int b) {
        // The direction turned a quarter counter-clockwise: (1, 0) gives (0, 1), the left side.
        Vector2 d = (pts[static_cast<size_t>(b)] - pts[static_cast<size_t>(a)]).Normalized();
        return Vector2{-d.y, d.x};
    };
    for (int i = 0; i < n; ++i) {
        Vector2 nPrev, nNext;
        bool hasPrev = i > 0 || loop, hasNext = i < n - 1 || loop;
        if (hasPrev) nPrev = segNormal(i > 0 ? i - 1 : n - 1, i);
        if (hasNext) nNext = segNormal(i, i < n - 1 ? i + 1 : 0);
        Vector2 normal = !hasPrev ? nNext : !hasNext ? nPrev : (nPrev + nNext).Normalized();
        float scale = 1;
        if (hasPrev && hasNext) {
            // Mitre length, capped so sharp turns of a bolt do not spike out.
            float c = Vector2::Dot(normal, nNext);
            // c is the cosine of half the turn. A 90 degree corner has c = 0.707 and scale 1.41,
            // which keeps the band's full width; from 120 degrees on the scale stays at 2.
            scale = c > 0.5f ? 1.0f / c : 2.0f;
        }
        // Opposite normals cancel where the line doubles back, leaving no direction to offset
        // along; the previous segment's normal stands in, or straight up if that is zero as well.
        if (normal.SqrMagnitude() < 1e-8f) normal = nPrev.SqrMagnitude() > 0 ? nPrev : Vector2{0, 1};
        float half = WidthAt(i) * 0.5f * scale;
        left.push_back(pts[static_cast<size_t>(i)] + normal * half);
        right.push_back(pts[static_cast<size_t>(i)] - normal * half);
    }
}

void LineRenderer::Draw(Renderer& renderer, const Camera& camera) {
    std::vector<Vector2> left, right;
    BuildStrip(left, right);
    const int n = static_cast<int>(left.size());
    if (n < 2) return;
    // One strip: both sides of each point, coloured along the line, two triangles a segment.
    std::vector<Vector2> pts;
    std::vector<Color> colors;
    std::vector<int> idx;
    pts.reserve(static_cast<size_t>(n) * 2);
    colors.reserve(static_cast<size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        // With n at least 2 the divisor is never zero, and the last point lands on t = 1.
        Color c = ColorAt(static_cast<float>(i) / static_cast<float>(n - 1));
        pts.push_back(camera.WorldToScreen(left[static_cast<size_t>(i)]));
        pts.push_back(camera.WorldToScreen(right[static_cast<size_t>(i)]));
        colors.push_back(c);
        colors.push_back(c);
    }
    const int segments = loop ? n : n - 1;
    idx.reserve(static_cast<size_t>(segments) * 6);
    for (int i = 0; i < segments; ++i) {
        // Point i owns vertices 2i and 2i + 1, so segment 0 gives triangles 0, 2, 3 and 0, 3, 1.
        // The modulo matters for a loop, whose last segment returns to vertex 0.
        int a = 2 * i, b = 2 * ((i + 1) % n);
        idx.insert(idx.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
    renderer.FillTriangles(pts, colors, idx);
}

void LineRenderer::Configure(const Json& fields) {
    ConfigureSorting(fields);
    useWorldSpace = Read<bool>(fields, "useWorldSpace", useWorldSpace);
    startWidth = ReadAmount(fields, "startWidth", startWidth);
    endWidth = ReadAmount(fields, "endWidth", endWidth);
    // Read after the separate ends, so a single width overrides both; color does the same below.
    if (auto it = fields.find("width"); it != fields.end()) startWidth = endWidth = ReadJsonNumber<float>(*it);
    if (auto it = fields.find("widths"); it != fields.end()) widths_ = it->get<std::vector<float>>();
    startColor = ReadColor(fields, "startColor", startColor);
    endColor = ReadColor(fields, "endColor", endColor);
    if (auto it = fields.find("color"); it != fields.end()) startColor = endColor = ReadColor(*it);
    loop = Read<bool>(fields, "loop", loop);
    if (auto it = fields.find("positions"); it != fields.end()) {
        positions_.clear();
        for (const auto& p : *it) positions_.push_back(ReadVector2(p));
    }
}

}  // namespace engine
