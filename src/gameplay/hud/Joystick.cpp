/*
 * Turns pointer events on a widget into a virtual stick. A press, or a move while the stick is
 * held, goes through Follow; release, cancel and deactivation go through Let, and both apply the
 * stick's new state at once. DrawSelf reads the same stick to place the knob.
 */
#include "gameplay/hud/Joystick.h"

#include <cmath>
#include <vector>

#include "engine/ui/ScreenLoader.h"
#include "engine/ui/UiPainter.h"

namespace game {

namespace {
std::vector<engine::Vector2> Circle(engine::Vector2 c, float r) {
    std::vector<engine::Vector2> pts;
    constexpr int kSides = 32;
    for (int i = 0; i < kSides; ++i) {
        float a = 6.2831853f * i / kSides;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}
}  // namespace

Joystick::Joystick(std::string name) : Widget(std::move(name)) {
    raycastTarget = true;
}

void Joystick::RegisterKind() {
    if (!engine::ui::ScreenLoader::HasKind("Joystick"))
        engine::ui::ScreenLoader::RegisterKind("Joystick", [] { return std::make_unique<Joystick>(); });
}

void Joystick::Follow(engine::Vector2 p) {
    engine::Rect r = WorldRect();
    // Centre and radius are taken from the widget's present rectangle before Drag, so a moved or
    // resized widget still measures the finger correctly.
    stick_.SetCentre({r.x + r.w / 2, r.y + r.h / 2});
    stick_.SetRadius(std::min(r.w, r.h) / 2);
    stick_.Drag(p);
    stick_.Apply();
}

void Joystick::Let() {
    // Deactivating a widget nobody holds must not apply a release.
    if (!stick_.Held()) return;
    stick_.Release();
    stick_.Apply();
}

void Joystick::OnPointerDown(const engine::ui::PointerEvent& e) {
    Follow(e.position);
}
void Joystick::OnPointerMove(const engine::ui::PointerEvent& e) {
    if (stick_.Held()) Follow(e.position);
}
void Joystick::OnPointerUp(const engine::ui::PointerEvent&, bool) {
    Let();
}
void Joystick::OnPressCancel() {
    Let();
}
void Joystick::OnDeactivated() {
    Let();
}

void Joystick::DrawSelf(engine::ui::UiPainter& painter, const engine::Rect& rect, float alpha) {
    engine::Vector2 c{rect.x + rect.w / 2, rect.y + rect.h / 2};
    float r = std::min(rect.w, rect.h) / 2;
    engine::Color ring = color;
    ring.a *= alpha;
    painter.FillPolygon(Circle(c, r), ring);
    // An idle knob rests at the centre. A 200 by 160 rectangle gives a ring of radius 80 and a
    // knob of 33.6.
    engine::Vector2 knob = stick_.Held() ? stick_.KnobPosition() : c;
    engine::Color k = knobColor;
    k.a *= alpha;
    painter.FillPolygon(Circle(knob, r * 0.42f), k);
}

}  // namespace game
