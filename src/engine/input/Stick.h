#pragma once
// Stick shaping shared by gamepads and the on-screen stick.
#include "engine/core/Math.h"

namespace engine {

// Radial dead zone: values inside the circle of `deadZone` read as rest; the rest of the
// travel is rescaled so the output still starts at 0 and reaches 1 at full tilt. The
// result never exceeds magnitude 1 (a square gate's corners are pulled in).
inline Vector2 ApplyRadialDeadZone(Vector2 v, float deadZone) {
    float m = v.Magnitude();
    if (!(m > deadZone) || m < 1e-6f) return {};
    if (deadZone >= 1.0f) return {};
    float clamped = m > 1.0f ? 1.0f : m;
    float scale = (clamped - deadZone) / (1.0f - deadZone);
    return v * (scale / m);
}

}  // namespace engine
