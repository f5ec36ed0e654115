/*
 * Runs the panel where the player picks a difficulty for a stage, sees its rewards and starts the
 * mission. Open takes a snapshot of the stage's locks, ticks and stars; choosing a difficulty then
 * changes only the selection and redraws from that snapshot. Play records the chosen stage and
 * difficulty in the shared GameData before the gameplay scene is loaded.
 */
#include "frontend/menu/StageInformation.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "frontend/menu/MenuHost.h"
#include "gameplay/campaign/CampaignProgress.h"
#include "profile/static/GameData.h"
#include "progression/rewards/RewardElement.h"

namespace game {

namespace {
// A short label under a reward's amount: "COIN", "GEM", "EXP" ...
std::string RewardLabel(RewardType type) {
    std::string name(EnumName(type));
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, and plain char may be signed.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}
}  // namespace

void StageInformation::OnBind() {
    for (int i = 0; i < 3; ++i)
        if (auto* b = FindButton(kDifficultyPaths[i]))
            b->onClick = [this, i] {
                MenuHost::Current().PlayClick();
                // The button's index is taken as the Difficulty value, so kDifficultyPaths must
                // list its paths in the order of the enum.
                SelectDifficulty(static_cast<Difficulty>(i));
            };
    if (auto* b = FindButton("Window/BtnPlay")) b->onClick = [this] { Play(); };
    if (auto* b = FindButton("Window/BtnClose")) b->onClick = [this] {
        MenuHost::Current().PlayClick();
        Close();
    };
    Show(false);
}

void StageInformation::Open(const std::string& stageNameId) {
    Load();
    stageId = stageNameId;
    // The snapshot is taken here and not refreshed while the panel stays open. Progress that
    // changes later shows up at the next Open.
    state = PanelOfStage(CampaignProgress::Current(), stageId);
    // Starts on the hardest difficulty the player may play, which is never a locked one.
    selectingDifficulty = state.highestPlayable;
    SetText("Window/Title", engine::Format("STAGE {0}", {stageId}));
    Show(true);
    Refresh();
}

void StageInformation::SelectDifficulty(Difficulty difficulty) {
    if (difficulty == selectingDifficulty) return;
    // Locked buttons are also made non-interactable in Refresh; this check covers callers that
    // select a difficulty directly.
    if (state.locks[static_cast<size_t>(difficulty)]) return;
    selectingDifficulty = difficulty;
    Refresh();
}

void StageInformation::Refresh() {
    for (size_t i = 0; i < 3; ++i) {
        const std::string path = kDifficultyPaths[i];
        SetActive(path + "/Lock", state.locks[i]);
        SetActive(path + "/Tick", state.ticks[i]);
        SetActive(path + "/Highlight", static_cast<size_t>(selectingDifficulty) == i);
        if (auto* b = FindButton(path)) b->interactable = !state.locks[i];
    }
    for (int i = 0; i < 3; ++i)
        if (auto* star = FindText("Window/Stars/Star" + std::to_string(i + 1)))
            star->color = i < state.stars ? engine::Color{1.0f, 0.84f, 0.2f, 1} : engine::Color{0.2f, 0.2f, 0.24f, 1};
    // The rewards depend on the selected difficulty, so they are rebuilt with each refresh.
    FillRewards();
}

void StageInformation::FillRewards() {
    const auto& table = GameData::Instance().staticCampaignStageData;
    // A ticked difficulty lists its repeat rewards and an unticked one its first-time rewards, so
    // switching difficulty can change both the list and the label. Without a table the list is
    // empty.
    shownRewards = table ? StageRewardsShown(*table, stageId, selectingDifficulty,
                                             state.ticks[static_cast<size_t>(selectingDifficulty)])
                         : RewardList{};
    SetText("Window/RewardsLabel", state.ticks[static_cast<size_t>(selectingDifficulty)] ? "REWARDS" : "FIRST CLEAR REWARDS");
    engine::ui::Widget* row = Find("Window/Rewards");
    if (row == nullptr) return;
    // The old cells go first, otherwise each change of difficulty would add another set on top of
    // them.
    row->ClearChildren();
    constexpr float kCell = 150, kGap = 20;
    // Width of the whole row, with one gap fewer than there are cells: 3 rewards take 3 * 170 - 20
    // = 490. An empty list gives -20, which is harmless since the loop does not run.
    const float total = static_cast<float>(shownRewards.size()) * (kCell + kGap) - kGap;
    for (size_t i = 0; i < shownRewards.size(); ++i) {
        auto* cell = row->Add<engine::ui::Panel>("Cell" + std::to_string(i + 1));
        cell->color = {0.12f, 0.14f, 0.2f, 1};
        cell->borderColor = {0.95f, 0.62f, 0.15f, 1};
        cell->borderWidth = 3;
        cell->sizeDelta = {kCell, kCell};
        // Centres the row around 0 by placing each cell's middle. For 3 rewards the first is at
        // -245 + 75 = -170, the next at 0 and the last at 170.
        cell->anchoredPosition = {-total / 2 + kCell / 2 + static_cast<float>(i) * (kCell + kGap), 0};
        auto* element = cell->Add<RewardElement>();
        element->Stretch();
        element->SetInformation(shownRewards[i], false);
        element->icon()->sizeDelta = {90, 90};
        element->icon()->anchoredPosition = {0, -20};
        engine::ui::Text* amount = element->amount();
        amount->Stretch();
        amount->anchoredPosition = {0, -10};
        amount->fontSize = 40;
        amount->align = engine::TextAlign::Center;
        amount->outlineWidth = 2;
        auto* label = cell->Add<engine::ui::Text>("Kind", RewardLabel(shownRewards[i].type));
        label->SetAnchors({0, 1}, {1, 1});
        label->pivot = {0.5f, 1};
        label->sizeDelta = {0, 40};
        label->anchoredPosition = {0, -8};
        label->fontSize = 24;
        label->align = engine::TextAlign::Center;
        label->color = {0.75f, 0.8f, 0.9f, 1};
    }
}

void StageInformation::Play() {
    // StartMission does not set the mode, so it has to be set before that call.
    GameData::Instance().mode = GameMode::Campaign;
    if (GameData::Instance().isShowingTutorial && stageId == "1.1")
        EventDispatcher::Instance().PostEvent<EventID::CompleteStep>(nullptr, TutorialType::WorldMap);
    StartMission();
}

void StageInformation::StartMission() {
    // Must be stored before the scene load below. The world map also reads this id after the run
    // to find the stage that follows.
    GameData::Instance().currentStage = StageData{stageId, selectingDifficulty};
    engine::Log::Info(engine::Format("Start stage={0}, difficulty={1}",
                                     {stageId, std::string(EnumName(selectingDifficulty))}));
    MenuHost::Current().PlaySfx(StaticValue::SOUND_SFX_START_MISSION, 0.0f);
    MenuHost::Current().LoadSceneWithLoading(StaticValue::SCENE_GAME_PLAY);
}

void StageInformation::Close() {
    Show(false);
}

}  // namespace game
