#pragma once
// The scenes of a cold start, in order: "loginscreen" (logs in as a guest at once and goes to
// "Root"), "Root" (the process's one-time set-up, then "Login") and "Login" (the title: the
// game's name and version while the static data and the player's records load; then the menu
// through the loading screen).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine::ui {
class Text;
class UiCanvas;
}  // namespace engine::ui

namespace game {

// How the program loads the static data and the player's records (ProfileStartup::Run with the
// program's profile folder). The Login scene runs it once per process; a program that loaded
// them already leaves it unset.
class FlowStartup {
public:
    using Loader = std::function<bool()>;
    static void SetDataLoader(Loader loader);
    // Runs the loader the first time only; true when the data is (or already was) loaded.
    static bool LoadDataOnce();
    static bool DataLoaded();
    // Forgets the loader and whether it ran (tests).
    static void Reset();
};

class LoginScreen : public engine::Component {
public:
    void Start() override;
    std::string_view TypeName() const override { return "LoginScreen"; }
};

class Root : public engine::Component {
public:
    // The process's set-up: the fader and the status banner, which live from here on.
    void Awake() override;
    void Start() override;
    std::string_view TypeName() const override { return "Root"; }
};

class Login : public engine::Component {
public:
    static constexpr const char* kScreen = "UI/Flow/Title";
    static constexpr const char* kGameName = "RUSHFIRE";
    static constexpr float kFadeRate = 2.0f;

    void Awake() override;
    void Start() override;
    std::string_view TypeName() const override { return "Login"; }

    // "sfx_explosive", then the menu through the loading screen.
    void PlayAsGuest();
    // "v" followed by the data service's version number.
    static std::string VersionText();

private:
    engine::Coroutine LoadThenLeave();

    engine::ui::UiCanvas* canvas_ = nullptr;
    engine::ui::Text* textVersion_ = nullptr;
    engine::ui::Text* textStatus_ = nullptr;
};

// Registers "loginscreen", "Root" and "Login" (repeats replace them).
void RegisterFlowScenes();

}  // namespace game
