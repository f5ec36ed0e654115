/*
 * Gives each in-game screen its link to a widget tree and null-tolerant helpers to reach widgets
 * by path. A tree arrives either directly through Bind or through a stored loader that Load runs
 * on demand; both routes end in Bind, which sets root and owner before calling OnBind, so
 * overrides can already look up widgets there.
 */
#include "gameplay/hud/HudScreen.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "foundation/StaticValue.h"
#include "gameplay/sound/SoundManager.h"

namespace game {

void HudScreen::Bind(engine::ui::Widget* root, engine::Component* owner) {
    root_ = root;
    owner_ = owner;
    if (root_ != nullptr) OnBind();
}

void HudScreen::BindOnFirstUse(std::function<engine::ui::Widget*()> load, engine::Component* owner) {
    root_ = nullptr;
    owner_ = owner;
    load_ = std::move(load);
}

bool HudScreen::Load() {
    if (root_ == nullptr && load_) {
        const std::function<engine::ui::Widget*()> load = std::move(load_);
        // The loader is cleared before it runs, so it gets a single attempt: if it returns null,
        // later Load calls return false without trying again. The local copy keeps the callable
        // alive during the call.
        load_ = nullptr;
        Bind(load(), owner_);
    }
    return root_ != nullptr;
}

bool HudScreen::IsShown() const {
    return root_ != nullptr && root_->activeSelf();
}

void HudScreen::Show(bool shown) {
    if (root_ != nullptr) root_->SetActive(shown);
}

engine::ui::Widget* HudScreen::Find(std::string_view path) const {
    if (root_ == nullptr) return nullptr;
    engine::ui::Widget* w = root_->Find(path);
    if (w == nullptr) engine::Log::Warning(root_->name() + ": no widget " + std::string(path));
    return w;
}

engine::ui::Text* HudScreen::FindText(std::string_view path) const {
    // dynamic_cast passes null through, so a missing widget and one of another type both come back
    // as nullptr.
    return dynamic_cast<engine::ui::Text*>(Find(path));
}
engine::ui::Button* HudScreen::FindButton(std::string_view path) const {
    return dynamic_cast<engine::ui::Button*>(Find(path));
}
engine::ui::Image* HudScreen::FindImage(std::string_view path) const {
    return dynamic_cast<engine::ui::Image*>(Find(path));
}

void HudScreen::SetText(std::string_view path, std::string text) const {
    if (engine::ui::Text* t = FindText(path)) t->SetText(std::move(text));
}

void HudScreen::SetActive(std::string_view path, bool active) const {
    if (engine::ui::Widget* w = Find(path)) w->SetActive(active);
}

void HudScreen::PlaySfx(std::string_view name) {
    SoundManager::PlaySfx(name);
}

void HudScreen::PlayClick() {
    SoundManager::PlaySfxClick();
}

engine::Color HudScreen::FromColor32(int r, int g, int b, int a) {
    // The float divisor avoids integer division, which would turn 245 into 0 instead of about
    // 0.96.
    return engine::Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

engine::Color HudScreen::NotEnoughColor() {
    const auto& c = StaticValue::color32NotEnoughMoney;
    return FromColor32(c.r, c.g, c.b, c.a);
}

}  // namespace game
