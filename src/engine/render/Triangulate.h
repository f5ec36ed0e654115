#pragma once
// Splits a simple polygon (convex or not, either winding) into triangles by ear clipping.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Appends index triples into `points` to `out`. Degenerate input falls back to a fan.
void Triangulate(const std::vector<Vector2>& points, std::vector<int>& out);

}  // namespace engine
