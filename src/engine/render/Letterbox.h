#pragma once
// Where the 1920x1080 logical screen lands in a window of any size: scaled uniformly to fit,
// centred, with bars on the long sides. Input maps window pixels back through it.
#include "engine/render/Renderer.h"

namespace engine {

struct Letterbox {
    float scale = 1;  // window pixels per logical pixel
    Rect viewport;    // the logical screen's area in window pixels

    static Letterbox Fit(int windowWidth, int windowHeight);
    Vector2 WindowToLogical(Vector2 windowPixel) const;
    Vector2 LogicalToWindow(Vector2 logicalPixel) const;
};

}  // namespace engine
