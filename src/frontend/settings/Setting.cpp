/*
 * Builds the settings screen once and then moves values between its widgets, the profile, the
 * display file, the key bindings and the SettingsHost. Show reads the stored values into the
 * widgets; the widgets' handlers apply changes as they happen, while the volumes wait for Hide to
 * be written to the profile. On the controls page an optional slot marks a running capture:
 * BeginCapture sets it, Update polls the keyboard while it is set, and KeyPressed clears it and
 * rebinds. Methods that can run without a loaded screen check for it first.
 */
#include "frontend/settings/Setting.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCanvas.h"
#include "frontend/settings/SettingsHost.h"
#include "profile/prefs/ProfileManager.h"
#include "progression/rewards/ProfileBackup.h"

namespace game {

namespace {

constexpr float kControlRowStep = 60;
constexpr const char* kNoticeTitle = "NOTICE";
constexpr const char* kConfirmTitle = "CONFIRMATION";

struct ActionName {
    std::string_view action;
    const char* label;
};
constexpr ActionName kActionLabels[] = {
    {"SwitchGun", "Switch gun"}, {"HpBooster", "HP booster"}, {"AutoFire", "Auto fire"},
};

// Gives full volume while no profile is ready, so the sliders and readouts have a value to show.
float StoredVolume(bool music) {
    if (!ProfileManager::IsReady()) return 1.0f;
    UserProfile& profile = ProfileManager::userProfile();
    return music ? static_cast<float>(profile.musicVolume) : static_cast<float>(profile.soundVolume);
}

// An action may have fewer keys than the page has slots: with one key, slot 0 shows it and slot 1
// shows "-".
std::string SlotText(const engine::KeyBindings& bindings, const std::string& action, int slot) {
    const std::vector<std::string>& keys = bindings.Keys(action);
    return slot < static_cast<int>(keys.size()) ? keys[static_cast<size_t>(slot)] : "-";
}

// Exact halves round to the even number: 0.25 gives "25%", and 0.125 is 12.5, which gives "12%".
std::string Percent(float volume) {
    return std::to_string(engine::RoundHalfEven(static_cast<double>(volume) * 100.0)) + "%";
}

// Depends on BuildControlRows naming each row after its action: slot 1 of "AutoFire" is
// "Controls/Rows/AutoFire/Slot1".
std::string SlotPath(std::string_view action, int slot) {
    return "Controls/Rows/" + std::string(action) + "/Slot" + std::to_string(slot);
}

}  // namespace

// An action without an entry in the table is shown under its own identifier, so a new action still
// gets a readable row.
std::string ActionLabel(std::string_view action) {
    for (const ActionName& n : kActionLabels)
        if (n.action == action) return n.label;
    return std::string(action);
}

Setting* Setting::Open() {
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    Setting* setting = scene.FindObjectOfType<Setting>(true);
    if (setting == nullptr) {
        engine::GameObject* object = scene.CreateGameObject("Setting");
        object->AddComponent<engine::ui::UiCanvas>();
        setting = object->AddComponent<Setting>();
    }
    // The object must be active before the screen counts as shown, because IsShown also looks at
    // the object's place in the active hierarchy.
    setting->gameObject()->SetActive(true);
    setting->Show();
    return setting;
}

std::filesystem::path Setting::KeyBindingsFile() {
    return engine::Preferences::Default().FileBeside(kKeyBindingsFileName);
}

void Setting::Awake() {
    Bind();
}

// Both Awake and Show call this, in whichever order they come. The canvas pointer marks the work
// as begun, so handlers are attached and rows added once.
void Setting::Bind() {
    if (canvas_ != nullptr) return;
    canvas_ = GetComponent<engine::ui::UiCanvas>();
    if (canvas_ == nullptr) canvas_ = gameObject()->AddComponent<engine::ui::UiCanvas>();
    canvas_->sortingOrder = kSortingOrder;
    screen_ = canvas_->LoadScreen(kScreen);
    if (screen_ == nullptr) return;
    // The screen stays hidden until Show has filled it with stored values.
    screen_->SetActive(false);

    // A button that the layout lacks is skipped, so the rest of the screen still works.
    auto button = [this](const char* path, auto action) {
        if (auto* b = screen_->Find<engine::ui::Button>(path)) b->onClick = action;
    };
    button("Main/BtnClose", [this] {
        SettingsHost::Current().PlayClick();
        Hide();
    });
    button("Main/BtnControls", [this] { ShowControls(); });
    button("Main/BtnBackup", [this] { BackUpData(); });
    button("Main/BtnRestore", [this] { RestoreData(); });
    button("Controls/BtnReset", [this] { ResetBindings(); });
    button("Controls/BtnBack", [this] {
        SettingsHost::Current().PlayClick();
        HideControls();
    });

    sound = screen_->Find<engine::ui::Slider>("Main/SliderSound");
    music = screen_->Find<engine::ui::Slider>("Main/SliderMusic");
    if (sound != nullptr) sound->onValueChanged = [this](float v) { OnAdjustSoundVolume(v); };
    if (music != nullptr) music->onValueChanged = [this](float v) { OnAdjustMusicVolume(v); };
    fullscreen_ = screen_->Find<engine::ui::Toggle>("Main/ToggleFullscreen");
    vsync_ = screen_->Find<engine::ui::Toggle>("Main/ToggleVsync");
    if (fullscreen_ != nullptr) fullscreen_->onValueChanged = [this](bool on) { SetFullscreen(on); };
    if (vsync_ != nullptr) vsync_->onValueChanged = [this](bool on) { SetVsync(on); };
    textVersion = screen_->Find<engine::ui::Text>("Main/TextVersion");
    BuildControlRows();
}

// Loads one row per action from the row layout and shifts it down by its index: the third row
// moves by 2 * 60 = 120. A layout that cannot be loaded ends the loop, as the other rows use the
// same one.
void Setting::BuildControlRows() {
    engine::ui::Widget* rows = screen_->Find("Controls/Rows");
    if (rows == nullptr) return;
    const std::vector<std::string>& actions = engine::KeyBindings::Actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        std::unique_ptr<engine::ui::Widget> row = engine::ui::ScreenLoader::Load(kControlRow);
        if (row == nullptr) return;
        const std::string action = actions[i];
        row->SetName(action);
        row->anchoredPosition.y += kControlRowStep * static_cast<float>(i);
        if (auto* name = row->Find<engine::ui::Text>("Name")) name->SetText(ActionLabel(action));
        for (int slot = 0; slot < engine::KeyBindings::kKeysPerAction; ++slot)
            if (auto* b = row->Find<engine::ui::Button>("Slot" + std::to_string(slot)))
                b->onClick = [this, action, slot] { BeginCapture(action, slot); };
        // The list takes ownership here and leaves the local pointer empty, so the name, position
        // and handlers have to be set before this.
        rows->AddChild(std::move(row));
    }
}

bool Setting::IsShown() const {
    return screen_ != nullptr && screen_->activeSelf() && gameObject()->activeInHierarchy();
}

// Reads everything afresh on each opening, so changes made elsewhere since the last one are picked
// up. It also serves as the way back when the player declines a restore.
void Setting::Show() {
    Bind();
    if (screen_ == nullptr) return;
    const std::filesystem::path keyFile = KeyBindingsFile();
    bindings_ = keyFile.empty() ? engine::KeyBindings::Defaults() : engine::KeyBindings::Load(keyFile);
    display_ = DisplaySettings::Load();
    // The window's real state wins over the saved one. With no window to ask, the saved choice
    // stays.
    display_.fullscreen = SettingsHost::Current().Fullscreen().value_or(display_.fullscreen);
    // The widgets are filled without notifying, since their handlers would treat the stored values
    // as new choices, apply them again and, for the toggles, write the file.
    if (sound != nullptr) sound->SetValueWithoutNotify(StoredVolume(false));
    if (music != nullptr) music->SetValueWithoutNotify(StoredVolume(true));
    if (fullscreen_ != nullptr) fullscreen_->SetIsOnWithoutNotify(display_.fullscreen);
    if (vsync_ != nullptr) vsync_->SetIsOnWithoutNotify(display_.vsync);
    ShowVolume("Main/ValueSound", StoredVolume(false));
    ShowVolume("Main/ValueMusic", StoredVolume(true));
    if (textVersion != nullptr) textVersion->SetText("v" + SettingsHost::Current().Version());
    capture_.reset();
    screen_->SetActive(true);
    // Opening leads to the main page even if the controls page was the last one seen.
    HideControls();
}

// Does nothing on a screen that is not shown. That keeps slider values that Show never filled from
// overwriting the volumes in the profile.
void Setting::Hide() {
    if (!IsShown()) return;
    capture_.reset();
    StoreVolumes();
    screen_->SetActive(false);
}

void Setting::StoreVolumes() {
    if (!ProfileManager::IsReady()) return;
    UserProfile& profile = ProfileManager::userProfile();
    if (sound != nullptr) profile.soundVolume.Set(sound->value());
    if (music != nullptr) profile.musicVolume.Set(music->value());
    ProfileManager::SaveAll();
}

void Setting::ShowVolume(const char* path, float volume) {
    if (screen_ == nullptr) return;
    if (auto* text = screen_->Find<engine::ui::Text>(path)) text->SetText(Percent(volume));
}

// While the player drags, only the readout and the sound change. The profile is written in
// StoreVolumes, so a drag does not cause a save at every step.
void Setting::OnAdjustSoundVolume(float volume) {
    ShowVolume("Main/ValueSound", volume);
    SettingsHost::Current().SetEffectsVolume(volume);
}

void Setting::OnAdjustMusicVolume(float volume) {
    ShowVolume("Main/ValueMusic", volume);
    SettingsHost::Current().SetMusicVolume(volume);
}

// The host takes both display values together, so the unchanged one is sent along from display_,
// which therefore has to stay current.
void Setting::SetFullscreen(bool fullscreen) {
    display_.fullscreen = fullscreen;
    SettingsHost::Current().ApplyDisplay(display_.fullscreen, display_.vsync);
    display_.Save();
}

void Setting::SetVsync(bool vsync) {
    display_.vsync = vsync;
    SettingsHost::Current().ApplyDisplay(display_.fullscreen, display_.vsync);
    display_.Save();
}

void Setting::BackUpData() {
    SettingsHost& host = SettingsHost::Current();
    host.PlayClick();
    // Closing comes before the question because Hide writes the slider values to the profile, so
    // the backup includes the volumes just chosen.
    Hide();
    host.Confirm(
        "Do you want to save current game data?", kConfirmTitle,
        [] {
            // The host is looked up again when the answer comes instead of being captured, because
            // the scene and its host may have changed while the dialog was open.
            SettingsHost& answer = SettingsHost::Current();
            answer.Notice(ProfileBackup::Backup().message, kNoticeTitle);
        },
        [] {});
}

// With a backup present, the screen closes, the player is asked, and either the profile is
// replaced or the screen comes back.
void Setting::RestoreData() {
    SettingsHost& host = SettingsHost::Current();
    host.PlayClick();
    if (!ProfileBackup::HasBackup()) {
        // With no backup to read, Restore is called for its message, and the screen stays open
        // under the notice.
        host.Notice(ProfileBackup::Restore().message, kNoticeTitle);
        return;
    }
    Hide();
    // The screen may be destroyed before the player answers. The handle lets the callback find
    // that out, where a captured raw pointer would dangle.
    engine::Handle<Setting> self(this);
    host.Confirm(
        "Do you want to replace current game data with previous one?", kConfirmTitle,
        [] {
            SettingsHost& answer = SettingsHost::Current();
            ProfileBackupResult result = ProfileBackup::Restore();
            if (result.ok) {
                // The sound still plays at the old volumes after a restore, so the values of the
                // restored profile are passed on here.
                answer.SetEffectsVolume(StoredVolume(false));
                answer.SetMusicVolume(StoredVolume(true));
            }
            answer.Notice(result.message, kNoticeTitle);
        },
        [self] {
            if (Setting* setting = self.Get()) setting->Show();
        });
}

// Needs the whole screen to be shown as well, because the page keeps its own active flag while the
// screen around it is hidden.
bool Setting::IsShowingControls() const {
    const engine::ui::Widget* page = screen_ != nullptr ? screen_->Find("Controls") : nullptr;
    return IsShown() && page != nullptr && page->activeSelf();
}

void Setting::ShowControls() {
    if (!IsShown()) return;
    SettingsHost::Current().PlayClick();
    if (auto* main = screen_->Find("Main")) main->SetActive(false);
    if (auto* page = screen_->Find("Controls")) page->SetActive(true);
    SetStatus("Pick a key slot, then press the key.");
    RefreshControlRows();
}

// Leaving the page drops a waiting slot, so a key pressed later on the main page cannot change a
// binding.
void Setting::HideControls() {
    if (screen_ == nullptr) return;
    capture_.reset();
    if (auto* page = screen_->Find("Controls")) page->SetActive(false);
    if (auto* main = screen_->Find("Main")) main->SetActive(true);
}

// Picking the waiting slot a second time cancels the wait. Picking another slot moves the wait
// there without changing a key.
void Setting::BeginCapture(std::string_view action, int slot) {
    if (!IsShowingControls()) return;
    SettingsHost::Current().PlayClick();
    if (capture_ && capture_->action == action && capture_->slot == slot) {
        CancelCapture();
        return;
    }
    capture_ = Slot{std::string(action), slot};
    keys_.Begin();
    SetStatus("Press a key for " + ActionLabel(action) + " (Escape cancels).");
    RefreshControlRows();
}

// The keyboard is polled only during a capture, and Begin takes a fresh snapshot for the next one,
// so keys pressed in between are not mistaken for an answer.
void Setting::Update() {
    if (!capture_) return;
    if (std::optional<std::string> key = keys_.Poll()) KeyPressed(*key);
}

void Setting::KeyPressed(std::string_view key) {
    if (!capture_) return;
    if (key == "Escape") {
        CancelCapture();
        return;
    }
    // The slot is copied before the reset, which destroys the original. Clearing it first also
    // makes RefreshControlRows show the keys again instead of the prompt.
    const Slot target = *capture_;
    capture_.reset();
    // Three outcomes follow: refused, with the reason shown and nothing saved; taken from another
    // action, which the message names; or simply assigned. The refusal has to be tested first.
    engine::KeyBindings::Change change = bindings_.Rebind(target.action, target.slot, key);
    if (!change.ok)
        SetStatus("That key cannot be used: " + change.why + ".");
    else if (change.takenFrom)
        SetStatus(std::string(key) + " moved from " + ActionLabel(*change.takenFrom) + " to " + ActionLabel(target.action) + ".");
    else
        SetStatus(ActionLabel(target.action) + ": " + std::string(key) + ".");
    if (change.ok) SaveBindings();
    RefreshControlRows();
}

void Setting::CancelCapture() {
    if (!capture_) return;
    capture_.reset();
    SetStatus("Cancelled: the keys are unchanged.");
    RefreshControlRows();
}

void Setting::ResetBindings() {
    SettingsHost::Current().PlayClick();
    capture_.reset();
    bindings_ = engine::KeyBindings::Defaults();
    SaveBindings();
    SetStatus("Every action has its default keys again.");
    RefreshControlRows();
}

// Applying does not depend on the file: with no place to save, the new keys still work for the
// running game.
void Setting::SaveBindings() {
    const std::filesystem::path file = KeyBindingsFile();
    if (!file.empty()) bindings_.Save(file);
    bindings_.Apply();
}

// Repaints every slot rather than the changed one, because a rebind can also take a key from
// another row.
void Setting::RefreshControlRows() {
    if (screen_ == nullptr) return;
    for (const std::string& action : engine::KeyBindings::Actions()) {
        for (int slot = 0; slot < engine::KeyBindings::kKeysPerAction; ++slot) {
            auto* label = screen_->Find<engine::ui::Text>(SlotPath(action, slot) + "/Label");
            if (label == nullptr) continue;
            const bool waiting = capture_ && capture_->action == action && capture_->slot == slot;
            label->SetText(waiting ? "Press a key" : SlotText(bindings_, action, slot));
        }
    }
}

void Setting::SetStatus(std::string text) {
    if (screen_ == nullptr) return;
    if (auto* status = screen_->Find<engine::ui::Text>("Controls/Status")) status->SetText(std::move(text));
}

// Reads the text back from the widget, so there is no second copy to keep in step.
std::string Setting::ControlsStatus() const {
    const auto* status = screen_ != nullptr ? screen_->Find<engine::ui::Text>("Controls/Status") : nullptr;
    return status != nullptr ? status->text() : std::string();
}

}  // namespace game
