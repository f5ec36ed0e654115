/*
 * Shows the running kill count and times the combo out. Each kill restarts the timer in
 * UpdateComboKills, and Tick fades the display, posts TimeOutComboKill and hides it when no kill
 * comes in time.
 */
#include "gameplay/hud/HudComboKill.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "foundation/EventDispatcher.h"
#include "gameplay/sound/SoundManager.h"

namespace game {

void HudComboKill::Init() {
    counting_ = false;
    counter_ = 0;
    count_ = 0;
    Show(false);
}

// Needs a count of at least 1, which UpdateComboKills ensures. With five clips, 5 plays the fifth
// at full gain less 15 dB, and 6 plays the max clip unchanged.
std::pair<std::string, float> HudComboKill::ClipFor(int count) const {
    const std::string& clip =
        count > static_cast<int>(sfxComboKills.size()) ? comboKillMax : sfxComboKills[static_cast<size_t>(count - 1)];
    return {clip, count % 2 == 1 ? kOddQuieterDb : 0.0f};
}

void HudComboKill::UpdateComboKills(int count) {
    if (count < 1) return;
    count_ = count;
    Show(true);
    SetText("TextComboKill", std::to_string(count));
    SetText("TextComboKillOutline", std::to_string(count));
    auto [clip, gain] = ClipFor(count);
    SoundManager::PlaySfx(clip, gain);
    // The hide sequence starts again: the number appears afresh at full opacity.
    if (auto* t = Find("TextComboKill")) {
        t->SetActive(false);
        t->SetActive(true);
    }
    counter_ = 0;
    counting_ = true;
    SetOpacity(1);
}

void HudComboKill::Tick(float dt) {
    if (!counting_) return;
    counter_ += dt;
    // Clamping keeps it opaque until one second is left: with a timeout of 2, it is 1 at 1.0 s and
    // 0.5 at 1.5 s.
    SetOpacity(engine::mathf::Clamp01(timeOutResetCombo - counter_));
    if (counter_ < timeOutResetCombo) return;
    // Cleared before the event, so listeners find the count already stopped.
    counting_ = false;
    EventDispatcher::Instance().PostEvent<EventID::TimeOutComboKill>(nullptr);
    Show(false);
}

float HudComboKill::Opacity() const {
    return root() != nullptr ? root()->alpha : 0;
}

void HudComboKill::SetOpacity(float a) {
    if (root() != nullptr) root()->alpha = a;
}

}  // namespace game
