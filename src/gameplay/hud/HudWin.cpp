/*
 * Shows the result of a stage: the win screen with stars, difficulty and a row of reward cells
 * built in code, and the lose screen with shortcuts to upgrades. OnBind attaches navigation to the
 * buttons, and each Open loads the tree if needed, fills it and hides the in-game controls. Both
 * screens share the click wrapper and the home button's badge, which counts what is ready to claim
 * in daily quests and achievements.
 */
#include "gameplay/hud/HudWin.h"

#include <cctype>

#include <string>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "foundation/EnumTraits.h"
#include "gameplay/hud/HudNavigation.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "progression/rewards/RewardElement.h"

namespace game {

namespace {
constexpr int kStars = 3;
const engine::Color kStarOn{1.0f, 0.82f, 0.2f, 1};
const engine::Color kStarOff{0.25f, 0.25f, 0.3f, 1};

void OnClick(HudScreen& s, const char* path, std::function<void()> fn) {
    // The callback is moved into the button's handler, which owns it from then on. The click sound
    // plays first, before the callback can leave the scene.
    if (auto* b = s.FindButton(path)) b->onClick = [fn = std::move(fn)] {
        HudScreen::PlayClick();
        fn();
    };
}
}  // namespace

void ShowHomeBadge(const HudScreen& screen, std::string_view buttonPath) {
    auto& records = PlayerRecords::Instance();
    int ready = records.playerDailyQuests.GetNumberReadyQuest() + records.playerAchievements.GetNumberReadyAchievement();
    std::string badge = std::string(buttonPath) + "/Badge";
    // The badge sums both sources: 2 ready quests and 1 achievement show 3, and a sum of 0 hides
    // it.
    screen.SetActive(badge, ready > 0);
    screen.SetText(badge + "/Text", std::to_string(ready));
}

void HudWin::OnBind() {
    OnClick(*this, "BtnRetry", [] { HudNavigation::Retry(); });
    OnClick(*this, "BtnSelectStage", [] { HudNavigation::SelectStage(); });
    OnClick(*this, "BtnNextStage", [] { HudNavigation::NextStage(); });
    OnClick(*this, "BtnHome", [] { HudNavigation::Home(); });
    // The double reward needs an advert, which a run does not show: the button spends itself.
    OnClick(*this, "BtnWatchAds", [this] {
        if (auto* b = FindButton("BtnWatchAds")) b->interactable = false;
    });
    Show(false);
}

std::string RewardKindText(RewardType type) {
    // "BoosterDamage" reads "BOOSTER DAMAGE".
    std::string out;
    for (char c : EnumName(type)) {
        // A space goes before each capital except the first, so the text does not start with a
        // blank; a run of capitals would be split letter by letter.
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out += ' ';
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

void HudWin::Open(const RewardList& rewards, int stars) {
    // Without a tree nothing below runs, and the in-game controls are not hidden.
    if (!Load()) return;
    winRewards_ = rewards;
    Show(true);
    // Star widgets are numbered from 1 while i starts at 0: with stars at 2, Star1 and Star2 light
    // up and Star3 is dimmed. Values above 3 light all three.
    for (int i = 0; i < kStars; ++i)
        if (auto* star = FindImage("Stars/Star" + std::to_string(i + 1))) star->color = i < stars ? kStarOn : kStarOff;
    const Difficulty current = GameData::Instance().currentStage.difficulty;
    for (Difficulty d : {Difficulty::Normal, Difficulty::Hard, Difficulty::Crazy})
        SetActive("Difficulty/" + std::string(EnumName(d)), d == current);
    ShowHomeBadge(*this, "BtnHome");
    if (engine::ui::Widget* row = Find("Rewards")) {
        // The cells of an earlier opening are removed first; otherwise the new ones would be added
        // after them.
        row->ClearChildren();
        const float cell = 200, gap = 24;
        // The empty case is separate because size() - 1 is unsigned and would wrap to a huge
        // number.
        float width = rewards.size() * cell + (rewards.empty() ? 0 : (rewards.size() - 1) * gap);
        for (size_t i = 0; i < rewards.size(); ++i) {
            // A framed cell with the reward's kind written over its icon and amount.
            auto* frame = row->Add<engine::ui::Panel>();
            frame->SetName("Cell" + std::to_string(i + 1));
            frame->sizeDelta = {cell, cell};
            // Cells are centred around x = 0: three rewards give a width of 3 * 200 + 2 * 24 = 648
            // and centres at -224, 0 and 224.
            frame->anchoredPosition = {-width / 2 + cell / 2 + i * (cell + gap), 0};
            frame->color = kCellColor;
            frame->borderColor = kCellBorder;
            frame->borderWidth = 3;
            frame->raycastTarget = false;
            auto* kind = frame->Add<engine::ui::Text>();
            kind->SetName("Kind");
            kind->SetAnchors({0, 0}, {1, 0});
            kind->pivot = {0.5f, 0};
            kind->sizeDelta = {-16, 56};
            kind->anchoredPosition = {0, 10};
            kind->fontSize = 28;
            kind->align = engine::TextAlign::Center;
            kind->color = kCellTitle;
            kind->SetText(RewardKindText(rewards[i].type));
            auto* e = frame->Add<RewardElement>();
            e->SetName("Reward");
            e->Stretch(0);
            e->SetInformation(rewards[i], false);
        }
    }
    for (const char* b : {"BtnRetry", "BtnSelectStage", "BtnNextStage", "BtnHome"}) SetActive(b, true);
    if (activeIngameUI) activeIngameUI(false);
    PlaySfx("sfx_text_typing");
    bool offer = engine::Random::Cosmetic().Range(1, 101) < kDoubleRewardChance;
    SetActive("BtnWatchAds", offer);
    // An earlier press switches this button off, so each opening makes it pressable again.
    if (auto* b = FindButton("BtnWatchAds")) b->interactable = true;
}

int HudWin::LitStars() const {
    int n = 0;
    for (int i = 0; i < kStars; ++i)
        if (auto* star = FindImage("Stars/Star" + std::to_string(i + 1)); star != nullptr && star->color == kStarOn) ++n;
    return n;
}

int HudWin::ShownRewardCells() const {
    // Looks on the root directly, so a missing row gives 0 without the warning HudScreen::Find
    // logs.
    engine::ui::Widget* row = root() != nullptr ? root()->Find("Rewards") : nullptr;
    return row != nullptr ? static_cast<int>(row->children().size()) : 0;
}

void HudLose::OnBind() {
    OnClick(*this, "BtnRetry", [] { HudNavigation::Retry(); });
    OnClick(*this, "BtnSelectStage", [] { HudNavigation::SelectStage(); });
    OnClick(*this, "BtnHome", [] { HudNavigation::Home(); });
    // The upgrade buttons share one navigation call and differ only in the menu panel they pass to
    // it.
    OnClick(*this, "BtnUpgradeWeapon", [] { HudNavigation::Upgrade(MainMenuNavigation::ShowUpgradeWeapon); });
    OnClick(*this, "BtnUpgradeSoldier", [] { HudNavigation::Upgrade(MainMenuNavigation::ShowUpgradeSoldier); });
    OnClick(*this, "BtnUpgradeSkill", [] { HudNavigation::Upgrade(MainMenuNavigation::ShowUpgradeSkill); });
    Show(false);
}

void HudLose::Open() {
    // As on the win screen, a failed load returns before the in-game controls are hidden.
    if (!Load()) return;
    Show(true);
    ShowHomeBadge(*this, "BtnHome");
    if (activeIngameUI) activeIngameUI(false);
}

}  // namespace game
