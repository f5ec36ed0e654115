#pragma once
// A screen area: a colour rect or a sprite, with an optional border. Panels catch the pointer
// by default, so a popup's backdrop stops taps reaching what lies behind it.
#include "engine/ui/Image.h"

namespace engine::ui {

class Panel : public Image {
public:
    explicit Panel(std::string name = "Panel");
    std::string_view Kind() const override { return "Panel"; }

    Color borderColor = Color::Clear();
    float borderWidth = 0;

    void Configure(FieldReader& fields) override;

protected:
    void DrawSelf(UiPainter& painter, const Rect& rect, float alpha) override;
};

}  // namespace engine::ui
