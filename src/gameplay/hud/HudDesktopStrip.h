#pragma once
// The desktop strip: a compact row at the bottom right of the HUD that shows a keyboard, pad or
// mouse player what the touch buttons show, while those are hidden: the active skill (ready, or
// its cooldown filling with the seconds left), the HP boosters left, the gun's ammunition (the
// normal gun's is infinite), the grenades with their cooldown, and the auto-fire state. Each
// entry names the key and the pad button bound to its action, from the current bindings, and is
// a button the mouse holds like the touch button. Entries that do not apply (no active skill, no
// HP booster outside a campaign stage) leave the row, and the rest close up to the right edge.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/InputNames.h"
#include "gameplay/hud/ControlReadouts.h"
#include "gameplay/hud/HudScreen.h"

namespace game {

class HudDesktopStrip : public HudScreen {
public:
    struct Entry {
        const char* name;  // the entry's widget under the strip
        std::string_view input;
    };
    // Left to right.
    static constexpr Entry kEntries[] = {
        {"Skill", engine::InputNames::kSkill},         {"BoosterHP", engine::InputNames::kHpBooster},
        {"SwitchGun", engine::InputNames::kSwitchGun}, {"Grenade", engine::InputNames::kGrenade},
        {"AutoFire", engine::InputNames::kAutoFire},
    };
    static constexpr float kGap = 8;
    static constexpr float kRightMargin = 30;

    // Writes every entry from the readouts and lays the shown ones out.
    void Draw(const ControlReadouts& readouts);
    // Writes the key names again when a binding has changed since they were written.
    void RefreshKeys();
    // "E · LB": the first key and the first pad button bound to `input`.
    static std::string KeyText(std::string_view input);

protected:
    void OnBind() override;

private:
    void Layout();
    uint64_t keysVersion_ = 0;
    bool keysWritten_ = false;
    int titledSkill_ = -2;
};

}  // namespace game
