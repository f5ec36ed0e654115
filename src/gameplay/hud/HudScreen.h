#pragma once
// One in-game screen: a widget tree on the HUD's canvas, found by path. A screen whose file did
// not load has no root; every operation then does nothing, so a missing screen never stops a run.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Component;
namespace ui {
class Widget;
class Text;
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

class HudScreen {
public:
    virtual ~HudScreen() = default;

    // Binds the screen to its tree; `owner` runs its timed sequences.
    void Bind(engine::ui::Widget* root, engine::Component* owner);
    // Binds the screen to a tree made when it is first used: Load() calls `load` once, for the
    // root, and binds it; until then the screen has no root and is not shown.
    void BindOnFirstUse(std::function<engine::ui::Widget*()> load, engine::Component* owner);
    // Makes the tree of a screen bound on first use; true when the screen has a root.
    bool Load();
    engine::ui::Widget* root() const { return root_; }
    bool IsShown() const;
    void Show(bool shown);

    engine::ui::Widget* Find(std::string_view path) const;
    engine::ui::Text* FindText(std::string_view path) const;
    engine::ui::Button* FindButton(std::string_view path) const;
    engine::ui::Image* FindImage(std::string_view path) const;
    // Writes a text when the widget exists.
    void SetText(std::string_view path, std::string text) const;
    void SetActive(std::string_view path, bool active) const;

    static void PlaySfx(std::string_view name);
    static void PlayClick();
    static engine::Color FromColor32(int r, int g, int b, int a = 255);
    // The shared "not enough" colour (245, 45, 98).
    static engine::Color NotEnoughColor();

protected:
    virtual void OnBind() {}
    engine::Component* owner() const { return owner_; }

private:
    engine::ui::Widget* root_ = nullptr;
    engine::Component* owner_ = nullptr;
    std::function<engine::ui::Widget*()> load_;
};

}  // namespace game
