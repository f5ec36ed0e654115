/*
 * Draws the controls' readouts as a row of entries with values, cooldowns and key names. Draw
 * writes the whole state on each call and then places the visible entries, while the key names and
 * the skill title are rewritten only when their source changes.
 */
#include "gameplay/hud/HudDesktopStrip.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "profile/static/GameData.h"

namespace game {

namespace {

const engine::Color kStripAutoFireOn{0.45f, 1.0f, 0.45f, 1};

std::string CountText(int n) {
    // A negative count reads as zero.
    return engine::Format("x{0:n0}", {std::max(0, n)});
}

}  // namespace

void HudDesktopStrip::OnBind() {
    keysWritten_ = false;
    // Matches neither a skill id nor the -1 of no skill, so the first Draw after binding writes
    // the title.
    titledSkill_ = -2;
    RefreshKeys();
}

// Only the first key and first pad button are named, joined by a dot when both exist; with
// neither, a dash is shown.
std::string HudDesktopStrip::KeyText(std::string_view input) {
    const auto keys = engine::InputBindings::Keys(input);
    const auto pads = engine::InputBindings::PadButtons(input);
    std::string text = keys.empty() ? std::string() : keys.front();
    if (!pads.empty()) {
        if (!text.empty()) text += " \u00b7 ";
        text += pads.front();
    }
    return text.empty() ? std::string("\u2014") : text;
}

void HudDesktopStrip::RefreshKeys() {
    if (root() == nullptr) return;
    const uint64_t version = engine::InputBindings::Version();
    // Rebuilding the texts is skipped while the bindings' version stands still. The flag is needed
    // as well, since the first version could equal the initial 0.
    if (keysWritten_ && version == keysVersion_) return;
    for (const Entry& e : kEntries) SetText(std::string(e.name) + "/Key/Text", KeyText(e.input));
    keysVersion_ = version;
    keysWritten_ = true;
}

void HudDesktopStrip::Draw(const ControlReadouts& r) {
    if (root() == nullptr) return;
    auto usable = [this](const char* entry, bool on) {
        if (engine::ui::Button* b = FindButton(entry)) b->interactable = on;
    };

    SetActive("Skill", r.skillShown);
    // The table is searched only when the skill changes; "SKILL" stands in when no entry is found.
    if (r.skillId != titledSkill_) {
        std::string title = "SKILL";
        if (const auto& table = GameData::Instance().staticDevazSkillData; table && r.skillId >= 0)
            if (const StaticDevazSkillData* skill = table->GetData(r.skillId)) title = skill->skillName;
        SetText("Skill/Title", std::move(title));
        titledSkill_ = r.skillId;
    }
    usable("Skill", r.skillReady);
    SetText("Skill/Value", r.skillReady ? std::string("READY") : std::to_string(std::max(0, r.skillSeconds)));
    SetActive("Skill/Cooldown", !r.skillReady);
    if (auto* cooldown = FindImage("Skill/Cooldown"))
        cooldown->SetFillAmount(1 - std::clamp(r.skillCooldown, 0.0f, 1.0f));

    SetActive("BoosterHP", r.hpBoosterShown);
    // The readout's permission is not enough: with no boosters left the button is off too.
    usable("BoosterHP", r.hpBoosterUsable && r.hpBoosters > 0);
    SetText("BoosterHP/Value", CountText(r.hpBoosters));

    usable("SwitchGun", r.switchGunUsable);
    SetText("SwitchGun/Value", r.normalGun ? std::string("\u221e") : CountText(r.specialAmmo));

    usable("Grenade", r.grenadeUsable);
    SetText("Grenade/Value", CountText(r.grenades));
    SetActive("Grenade/Cooldown", r.grenadeCooling);
    SetActive("Grenade/Seconds", r.grenadeCooling);
    SetText("Grenade/Seconds", r.grenadeCooling ? r.grenadeSeconds : std::string());
    // The fill is what remains: a progress of 0.25 covers 0.75 of the image, and a finished
    // cooldown covers none.
    if (auto* cooldown = FindImage("Grenade/Cooldown"))
        cooldown->SetFillAmount(1 - std::clamp(r.grenadeCooldown, 0.0f, 1.0f));

    SetText("AutoFire/Value", r.autoFire ? "ON" : "OFF");
    if (auto* value = FindText("AutoFire/Value")) value->color = r.autoFire ? kStripAutoFireOn : engine::Color::White();

    // Comes last, because it skips the entries that were hidden above.
    Layout();
}

void HudDesktopStrip::Layout() {
    // Right to left from the edge, over the shown entries only.
    float right = -kRightMargin;
    for (auto it = std::rbegin(kEntries); it != std::rend(kEntries); ++it) {
        engine::ui::Widget* w = Find(it->name);
        if (w == nullptr || !w->activeSelf()) continue;
        // With shown entries 100 wide, the last one sits at -30 and the one before it at -138,
        // which is the width and the gap of 8 further left.
        w->anchoredPosition.x = right;
        right -= w->sizeDelta.x + kGap;
    }
}

}  // namespace game
