/*
 * Draws an Image and then a border on top of it, faded by the same alpha.
 */
#include "engine/ui/Panel.h"

#include "engine/ui/FieldReader.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

Panel::Panel(std::string name) : Image(std::move(name)) {}

void Panel::DrawSelf(UiPainter& painter, const Rect& rect, float alpha) {
    Image::DrawSelf(painter, rect, alpha);
    if (borderWidth > 0) {
        Color c = borderColor;
        c.a *= alpha;
        painter.DrawRect(rect, c, borderWidth);
    }
}

void Panel::Configure(FieldReader& f) {
    Image::Configure(f);
    borderColor = f.Colour("borderColor", borderColor);
    borderWidth = f.Float("borderWidth", borderWidth);
    // A colour alone is enough to switch the border on; an explicit width, even 0, is kept.
    if (f.Has("borderColor") && !f.Has("borderWidth")) borderWidth = 2;
}

}  // namespace engine::ui
