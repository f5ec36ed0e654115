/*
 * Fits the logical screen into a window and converts points both ways with the same scale and
 * offset.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    Letterbox l;
    if (windowWidth <= 0 || windowHeight <= 0) {
        l.scale = 0;
        return l;
    }
    const float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    // The smaller ratio fits both axes: a 1920x1200 window gives min(1, 1.11) = 1 and bars 60
    // pixels high.
    l.scale = std::min(w / Renderer::kLogicalWidth, h / Renderer::kLogicalHeight);
    l.viewport.w = Renderer::kLogicalWidth * l.scale;
    l.viewport.h = Renderer::kLogicalHeight * l.scale;
    l.viewport.x = (w - l.viewport.w) * 0.5f;
    l.viewport.y = (h - l.viewport.h) * 0.5f;
    return l;
}

Vector2 Letterbox::WindowToLogical(Vector2 p) const {
    // Fit gives scale 0 for an empty window, which cannot be divided by.
    if (scale <= 0) return {};
    return {(p.x - viewport.x) / scale, (p.y - viewport.y) / scale};
}

Vector2 Letterbox::LogicalToWindow(Vector2 p) const {
    return {p.x * scale + viewport.x, p.y * scale + viewport.y};
}

}  // namespace engine
