/*
 * Answers the settings screen where no scene supplies a host of its own. Questions and notices go
 * to the log, while clicks and volumes go straight to the audio engine.
 */
#include "frontend/settings/SettingsHost.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "online/MasterInfo.h"

namespace game {

void SettingsHost::Confirm(const std::string& text, const std::string& title, std::function<void()> /*yes*/,
                           std::function<void()> no) {
    engine::Log::Info(title + ": " + text + " (no dialog here: answered no)");
    // The answer runs before Confirm returns, so callers must finish their own changes before
    // asking. Setting::RestoreData does so by hiding the screen first, which lets this callback
    // show it again.
    if (no) no();
}

void SettingsHost::Notice(const std::string& text, const std::string& title) {
    engine::Log::Info(title + ": " + text);
}

void SettingsHost::PlayClick() {
    engine::Audio::Engine().PlayOneShot("sfx_click");
}

void SettingsHost::SetMusicVolume(float volume) {
    engine::Audio::Engine().SetMusicVolume(volume);
}

void SettingsHost::SetEffectsVolume(float volume) {
    engine::Audio::Engine().SetEffectsVolume(volume);
}

std::string SettingsHost::Version() {
    return std::to_string(MasterInfo::Instance().Version());
}

}  // namespace game
