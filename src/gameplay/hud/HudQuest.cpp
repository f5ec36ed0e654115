/*
 * Fills the stage card from the current stage and from goal lines handed in by callers, then shows
 * it for a limited time. Init writes the title and SetLine switches on one line per call; both
 * finish in Fit, which sizes the panel from the lines active at that moment.
 */
#include "gameplay/hud/HudQuest.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/ui/Widget.h"
#include "foundation/EnumTraits.h"
#include "profile/static/GameData.h"

namespace game {

namespace {
std::string LinePath(int i) {
    return "Panel/Line" + std::to_string(i);
}
}  // namespace

std::string HudQuest::StageNameText() {
    const StageData& stage = GameData::Instance().currentStage;
    std::string text = engine::Format("Stage {0} - {1}", {stage.id, std::string(EnumName(stage.difficulty))});
    // The lambda takes unsigned char because std::toupper is undefined for negative char values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

void HudQuest::OnBind() {
    Show(false);
}

void HudQuest::Init() {
    SetText("Panel/TextStageName", StageNameText());
    Fit();
}

void HudQuest::SetLine(int index, const std::string& description, const std::string& progress, bool complete) {
    if (index < 0 || index >= kLines) return;
    SetActive(LinePath(index), true);
    SetText(LinePath(index) + "/TextDescription", description);
    SetText(LinePath(index) + "/TextProgress", progress);
    SetActive(LinePath(index) + "/Tick", complete);
    Fit();
}

int HudQuest::ShownLines() const {
    int n = 0;
    for (int i = 0; i < kLines; ++i)
        if (engine::ui::Widget* w = Find(LinePath(i)); w != nullptr && w->activeSelf()) ++n;
    return n;
}

void HudQuest::Fit() {
    // The height follows the active lines: two give 84 + 56 * 2 + 12 = 208, none gives 96.
    if (engine::ui::Widget* panel = Find("Panel")) panel->sizeDelta.y = kTitleHeight + kLineHeight * ShownLines() + 12;
}

void HudQuest::ShowForAWhile() {
    if (root() == nullptr) return;
    Show(true);
    if (owner() != nullptr) owner()->Invoke("HideQuest", kShowSeconds, [this] { Show(false); });
}

}  // namespace game
