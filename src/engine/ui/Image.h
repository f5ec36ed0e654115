#pragma once
// A picture (sprite by resource path) or a flat colour rect, optionally filled only in part:
// horizontal and vertical fills for bars, a radial fill for cooldowns.
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal fills start Left or Right; vertical ones Bottom or Top; radial ones at the
// Top, Right, Bottom or Left edge.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Widget {
public:
    explicit Image(std::string name = "Image");
    std::string_view Kind() const override { return "Image"; }

    // The sprite's resource path; empty draws a flat colour rect. Swapping is just setting.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string path) { sprite_ = std::move(path); }

    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Keeps the sprite's proportions inside the rect (centred).
    bool preserveAspect = false;

    void Configure(FieldReader& fields) override;

    // Where the picture lands inside `rect` (differs with preserveAspect).
    Rect PictureRect(UiPainter& painter, const Rect& rect);

protected:
    void DrawSelf(UiPainter& painter, const Rect& rect, float alpha) override;
    // Selectables change these with their state.
    virtual Color GraphicColor() const { return color; }
    virtual const std::string& GraphicSprite() const { return sprite_; }
    void DrawGraphic(UiPainter& painter, const Rect& rect, Color tint, const std::string& sprite);

private:
    std::string sprite_;
    float fillAmount_ = 1;
};

// The outline of a radial fill of `amount` over `r`, starting at `origin`: a centre point
// followed by the points along the rect's edge.
std::vector<Vector2> RadialFillPolygon(const Rect& r, float amount, FillOrigin origin, bool clockwise);

}  // namespace engine::ui
