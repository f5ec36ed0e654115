// The settings screen over a profile of its own: the volume sliders apply at once and are stored
// when the screen closes, the display choices and the key layout are kept across a restart, a
// rebind through the controls page moves the key and is saved, and backup and restore of the game
// data go through their confirmations.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCanvas.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "frontend/settings/Setting.h"
#include "frontend/settings/SettingsHost.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "progression/rewards/ProfileBackup.h"
#include "progression/rewards/ProfileStartup.h"

namespace game {
namespace {

struct Asked {
    std::string text, title;
    bool operator==(const Asked&) const = default;
};

// Answers every confirmation as told and remembers what the screen asked of it; the volumes and
// the click go to the plain default (the audio engine).
class RecordingHost : public SettingsHost {
public:
    bool answerYes = true;
    std::vector<Asked> confirms, notices;
    std::vector<std::pair<bool, bool>> displays;

    void Confirm(const std::string& text, const std::string& title, std::function<void()> yes,
                 std::function<void()> no) override {
        confirms.push_back({text, title});
        (answerYes ? yes : no)();
    }
    void Notice(const std::string& text, const std::string& title) override { notices.push_back({text, title}); }
    void ApplyDisplay(bool fullscreen, bool vsync) override { displays.emplace_back(fullscreen, vsync); }
    std::optional<bool> Fullscreen() const override { return window; }
    std::optional<bool> window;  // the window's state as the program reports it; empty: no window
    std::string Version() override { return "2.4.1"; }
};

class SettingTest : public test::GameSandboxTest {
protected:
    engine::test::TempFolder temp;
    RecordingHost host;
    Setting* setting = nullptr;

    void SetUp() override {
        GameSandboxTest::SetUp();
        ProfileManager::Clear();
        PlayerRecords::Instance().Clear();
        ASSERT_TRUE(ProfileStartup::Run(temp.Path().string()));
        SettingsHost::SetCurrent(&host);
    }
    void TearDown() override {
        SettingsHost::ClearCurrent(&host);
        ProfileManager::Clear();
        PlayerRecords::Instance().Clear();
        GameSandboxTest::TearDown();
    }

    Setting* Open() {
        setting = Setting::Open();
        return setting;
    }
    bool Click(const std::string& path) { return setting->canvas()->Click("Setting/" + path); }
    engine::ui::Text* Label(const std::string& path) const {
        return setting->canvas()->Find<engine::ui::Text>("Setting/" + path + "/Label");
    }
    // A press and release on a slider at a fraction of its track, as a finger would.
    void Drag(engine::ui::Slider* slider, float fraction) {
        const engine::Rect r = slider->WorldRect();
        const engine::Vector2 at{r.x + r.w * fraction, r.y + r.h / 2};
        engine::ui::UiCanvas* canvas = setting->canvas();
        ASSERT_TRUE(canvas->PointerDown(at));
        canvas->PointerUp(at);
    }
    // The program starts again: the screen's object is gone and the profile is read from its
    // folder as it was last saved (nothing unsaved survives).
    void Restart() {
        if (setting != nullptr) engine::DestroyImmediate(setting->gameObject());
        setting = nullptr;
        ProfileManager::Clear();
        PlayerRecords::Instance().Clear();
        ASSERT_TRUE(ProfileStartup::Run(temp.Path().string()));
    }
    static UserProfile& profile() { return ProfileManager::userProfile(); }
    static int Coins() { return PlayerRecords::Instance().playerResources.coin; }
};

TEST_F(SettingTest, OpensWithTheStoredVolumesTheDisplayChoicesAndTheVersion) {
    profile().soundVolume.Set(0.3f);
    profile().musicVolume.Set(0.7f);
    Open();
    ASSERT_NE(setting->sound, nullptr);
    ASSERT_NE(setting->music, nullptr);
    EXPECT_TRUE(setting->IsShown());
    EXPECT_FALSE(setting->IsShowingControls());
    EXPECT_FLOAT_EQ(setting->sound->value(), 0.3f);
    EXPECT_FLOAT_EQ(setting->music->value(), 0.7f);
    EXPECT_EQ(setting->canvas()->Find<engine::ui::Text>("Setting/Main/ValueSound")->text(), "30%");
    EXPECT_EQ(setting->canvas()->Find<engine::ui::Text>("Setting/Main/ValueMusic")->text(), "70%");
    EXPECT_EQ(setting->textVersion->text(), "v2.4.1");
    EXPECT_FALSE(setting->canvas()->Find<engine::ui::Toggle>("Setting/Main/ToggleFullscreen")->isOn());
    EXPECT_TRUE(setting->canvas()->Find<engine::ui::Toggle>("Setting/Main/ToggleVsync")->isOn());
    // Above the scene's other canvases.
    EXPECT_GT(setting->canvas()->sortingOrder, 10);
    // Opening again shows the same screen.
    EXPECT_EQ(Setting::Open(), setting);
}

// F11 changes the window without the settings; the screen shows the window as it is, and the next
// display choice saved keeps it.
TEST_F(SettingTest, TheFullscreenToggleShowsTheWindowAsItIs) {
    host.window = true;
    Open();
    auto* toggle = setting->canvas()->Find<engine::ui::Toggle>("Setting/Main/ToggleFullscreen");
    EXPECT_TRUE(toggle->isOn());
    ASSERT_TRUE(Click("Main/ToggleVsync"));
    ASSERT_FALSE(host.displays.empty());
    EXPECT_EQ(host.displays.back(), std::make_pair(true, false));
    setting->Hide();
    host.window = false;
    setting->Show();
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(SettingTest, SlidersApplyLiveThroughThePlainHostAndAreStoredWhenTheScreenCloses) {
    SettingsHost::ClearCurrent(&host);  // the scene's plain default: the audio engine
    Open();
    Drag(setting->sound, 0.25f);
    Drag(setting->music, 0.75f);
    const float sound = setting->sound->value(), music = setting->music->value();
    EXPECT_NEAR(sound, 0.25f, 0.05f);
    EXPECT_NEAR(music, 0.75f, 0.05f);
    EXPECT_FLOAT_EQ(engine::Audio::Engine().EffectsVolume(), sound);
    EXPECT_FLOAT_EQ(engine::Audio::Engine().MusicVolume(), music);
    EXPECT_EQ(setting->canvas()->Find<engine::ui::Text>("Setting/Main/ValueSound")->text(),
              std::to_string(static_cast<int>(sound * 100 + 0.5f)) + "%");
    // Moved but not closed: nothing is stored until the screen closes.
    EXPECT_FLOAT_EQ(profile().soundVolume, 1.0f);

    EXPECT_TRUE(Click("Main/BtnClose"));
    EXPECT_FALSE(setting->IsShown());
    Restart();
    EXPECT_FLOAT_EQ(profile().soundVolume, sound);
    EXPECT_FLOAT_EQ(profile().musicVolume, music);
}

TEST_F(SettingTest, ClosingUntouchedStoresTheSameValuesAgain) {
    // Values set but never saved: only the screen's close makes them durable.
    profile().soundVolume.Set(0.4f);
    profile().musicVolume.Set(0.6f);
    Open();
    setting->Hide();
    Restart();
    EXPECT_FLOAT_EQ(profile().soundVolume, 0.4f);
    EXPECT_FLOAT_EQ(profile().musicVolume, 0.6f);
}

TEST_F(SettingTest, SettingsRoundTripThroughARestart) {
    Open();
    setting->sound->SetValue(0.2f);
    setting->music->SetValue(0.9f);
    EXPECT_TRUE(Click("Main/ToggleFullscreen"));
    EXPECT_TRUE(Click("Main/ToggleVsync"));
    // Each toggle is applied at once, with the other's current value.
    EXPECT_EQ(host.displays, (std::vector<std::pair<bool, bool>>{{true, true}, {true, false}}));
    EXPECT_TRUE(Click("Main/BtnClose"));

    Restart();
    Open();
    EXPECT_FLOAT_EQ(setting->sound->value(), 0.2f);
    EXPECT_FLOAT_EQ(setting->music->value(), 0.9f);
    EXPECT_TRUE(setting->canvas()->Find<engine::ui::Toggle>("Setting/Main/ToggleFullscreen")->isOn());
    EXPECT_FALSE(setting->canvas()->Find<engine::ui::Toggle>("Setting/Main/ToggleVsync")->isOn());
    EXPECT_EQ(DisplaySettings::Load(temp.Path() / DisplaySettings::kFileName), (DisplaySettings{true, false}));
}

TEST(DisplaySettingsTest, AFileWithFaultsNamesThemAndKeepsWhatItGotRight) {
    struct Case {
        const char* text;
        DisplaySettings expected;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {R"({"fullscreen": true, "vsync": false})", {true, false}, {}},
        {R"({"fullscreen": "yes", "vsync": false})", {false, false}, {"display.json: /fullscreen: expected true or false"}},
        {R"({"vsync": false})", {false, false}, {}},
        {"[1, 2]", {}, {"display.json: : not a JSON object"}},
        {"{", {}, {"display.json: : not a JSON object"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults;
        EXPECT_EQ(DisplaySettings::FromJson(c.text, "display.json", faults), c.expected) << c.text;
        EXPECT_EQ(faults, c.faults) << c.text;
    }
    std::vector<std::string> none;
    const DisplaySettings written{true, false};
    EXPECT_EQ(DisplaySettings::FromJson(written.ToJson(), "display.json", none), written);
    EXPECT_TRUE(none.empty());
}

TEST_F(SettingTest, ARebindThroughTheScreenMovesTheKeyAndIsSaved) {
    Open();
    EXPECT_TRUE(Click("Main/BtnControls"));
    ASSERT_TRUE(setting->IsShowingControls());
    EXPECT_EQ(Label("Controls/Rows/Jump/Slot1")->text(), "Space");
    EXPECT_EQ(setting->canvas()->Find<engine::ui::Text>("Setting/Controls/Rows/SwitchGun/Name")->text(), "Switch gun");

    EXPECT_TRUE(Click("Controls/Rows/Fire/Slot0"));
    EXPECT_TRUE(setting->IsCapturing());
    EXPECT_EQ(Label("Controls/Rows/Fire/Slot0")->text(), "Press a key");
    EXPECT_EQ(setting->ControlsStatus(), "Press a key for Fire (Escape cancels).");
    setting->KeyPressed("Space");
    EXPECT_FALSE(setting->IsCapturing());
    EXPECT_EQ(setting->ControlsStatus(), "Space moved from Jump to Fire.");
    EXPECT_EQ(Label("Controls/Rows/Fire/Slot0")->text(), "Space");
    EXPECT_EQ(Label("Controls/Rows/Jump/Slot1")->text(), "-");
    EXPECT_EQ(setting->bindings().Keys("Jump"), (std::vector<std::string>{"J"}));
    EXPECT_EQ(setting->bindings().ActionOf("Space"), "Fire");
    EXPECT_EQ(engine::KeyBindings::Load(temp.Path() / Setting::kKeyBindingsFileName), setting->bindings());
    // Applied to the keyboard at once: Space now fires and no longer jumps.
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.scancode = SDL_SCANCODE_SPACE;
    engine::SdlInput::HandleSdlEvent(press);
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(engine::Input::GetButton("Fire"));
    EXPECT_FALSE(engine::Input::GetButton("Jump"));

    // The layout is read back when the screen opens after a restart.
    const engine::KeyBindings saved = setting->bindings();
    Restart();
    Open();
    EXPECT_EQ(setting->bindings(), saved);
}

TEST_F(SettingTest, EscapeCancelsTheWaitAndAKeyPressedWhileNotWaitingIsIgnored) {
    Open();
    Click("Main/BtnControls");
    setting->KeyPressed("Space");  // no slot picked
    ASSERT_TRUE(Click("Controls/Rows/Grenade/Slot0"));
    setting->KeyPressed("Escape");
    EXPECT_FALSE(setting->IsCapturing());
    EXPECT_EQ(setting->ControlsStatus(), "Cancelled: the keys are unchanged.");
    EXPECT_EQ(Label("Controls/Rows/Grenade/Slot0")->text(), "L");
    // Picking the same slot again also cancels (the pad's way out).
    ASSERT_TRUE(Click("Controls/Rows/Grenade/Slot0"));
    ASSERT_TRUE(Click("Controls/Rows/Grenade/Slot0"));
    EXPECT_FALSE(setting->IsCapturing());
    EXPECT_EQ(setting->bindings(), engine::KeyBindings::Defaults());
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / Setting::kKeyBindingsFileName));
}

TEST_F(SettingTest, ResetRestoresTheDefaultsAndSavesThem) {
    Open();
    Click("Main/BtnControls");
    ASSERT_TRUE(Click("Controls/Rows/Skill/Slot1"));
    setting->KeyPressed("Z");
    ASSERT_NE(setting->bindings(), engine::KeyBindings::Defaults());
    EXPECT_TRUE(Click("Controls/BtnReset"));
    EXPECT_EQ(setting->bindings(), engine::KeyBindings::Defaults());
    EXPECT_EQ(Label("Controls/Rows/Skill/Slot1")->text(), "-");
    EXPECT_EQ(setting->ControlsStatus(), "Every action has its default keys again.");
    EXPECT_EQ(engine::KeyBindings::Load(temp.Path() / Setting::kKeyBindingsFileName), engine::KeyBindings::Defaults());
    // Back to the main page.
    EXPECT_TRUE(Click("Controls/BtnBack"));
    EXPECT_FALSE(setting->IsShowingControls());
    EXPECT_TRUE(setting->IsShown());
}

TEST_F(SettingTest, BackupThenRestoreThroughTheScreenGivesBackTheEarlierRecords) {
    PlayerRecords::Instance().playerResources.ReceiveCoin(300);
    const int backedUp = Coins();
    Open();
    setting->sound->SetValue(0.5f);
    EXPECT_TRUE(Click("Main/BtnBackup"));
    EXPECT_FALSE(setting->IsShown());
    EXPECT_EQ(host.confirms, (std::vector<Asked>{{"Do you want to save current game data?", "CONFIRMATION"}}));
    EXPECT_EQ(host.notices, (std::vector<Asked>{{"Your game data has been backed up.", "NOTICE"}}));
    EXPECT_TRUE(ProfileBackup::HasBackup());
    EXPECT_EQ(ProfileBackup::BackupFile().parent_path(), temp.Path() / "snapshots") << "a backup is a snapshot";

    PlayerRecords::Instance().playerResources.ReceiveCoin(5000);
    // Declined: the screen comes back and nothing is restored.
    host.answerYes = false;
    Open();
    EXPECT_TRUE(Click("Main/BtnRestore"));
    EXPECT_EQ(host.confirms.back(), (Asked{"Do you want to replace current game data with previous one?", "CONFIRMATION"}));
    EXPECT_TRUE(setting->IsShown());
    EXPECT_EQ(Coins(), backedUp + 5000);
    EXPECT_EQ(host.notices.size(), 1u);

    host.answerYes = true;
    setting->sound->SetValue(0.1f);
    EXPECT_TRUE(Click("Main/BtnRestore"));
    EXPECT_FALSE(setting->IsShown());
    EXPECT_EQ(host.notices.back(), (Asked{"Your game data has been restored from the backup.", "NOTICE"}));
    EXPECT_EQ(Coins(), backedUp);
    // The restored profile's volumes are the ones playing.
    EXPECT_FLOAT_EQ(profile().soundVolume, 0.5f);
    EXPECT_FLOAT_EQ(engine::Audio::Engine().EffectsVolume(), 0.5f);
    Restart();
    EXPECT_EQ(Coins(), backedUp);
}

TEST_F(SettingTest, RestoreWithNoBackupShowsItsMessageWithoutAsking) {
    Open();
    EXPECT_TRUE(Click("Main/BtnRestore"));
    EXPECT_TRUE(host.confirms.empty());
    EXPECT_EQ(host.notices, (std::vector<Asked>{{"There is no backup to restore.", "NOTICE"}}));
    EXPECT_TRUE(setting->IsShown());
}

TEST_F(SettingTest, ThePlainHostDeclinesSoNothingIsBackedUpWithoutADialog) {
    SettingsHost::ClearCurrent(&host);
    Open();
    EXPECT_TRUE(Click("Main/BtnBackup"));
    EXPECT_FALSE(ProfileBackup::HasBackup());
}

}  // namespace
}  // namespace game
