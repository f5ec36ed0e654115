/*
 * Works out the menu's decisions from the progress, tables and state passed in, without touching
 * widgets or changing the progress. The stage buttons, the stage panel and the world map call
 * these functions and then draw the result. A stage counts as open when it is passed on Normal or
 * is the one the player is up to.
 */
#include "frontend/menu/MenuRules.h"

#include "profile/static/StaticCampaignStageData.h"

namespace game {

// The order of the tests is the priority. With a dialog over an open stage panel, the first back
// press hides the dialog and the next one closes the panel.
MenuBackAction DecideBack(const MenuBackState& state) {
    if (state.tutorialRunning || state.waitingAnswer) return MenuBackAction::Ignore;
    if (state.dialogShown) return MenuBackAction::HideDialog;
    if (state.settingsOpen) return MenuBackAction::CloseSettings;
    if (state.current == SceneMenu::SkillTree) return MenuBackAction::CloseSkillTree;
    if (state.current == SceneMenu::Soldier || state.current == SceneMenu::Tournament) return MenuBackAction::ClosePanel;
    if (state.current == SceneMenu::Campaign)
        return state.stagePanelOpen ? MenuBackAction::CloseStagePanel : MenuBackAction::CloseWorldMap;
    if (state.current == SceneMenu::Weapons) return MenuBackAction::CloseWeapons;
    // Main ends here, and so do Setting and Quests when no earlier flag applies.
    return MenuBackAction::AskExit;
}

StageButtonLook LookOfStage(const StageProgress& progress, const std::string& stageId, bool mapExists) {
    StageButtonLook look;
    look.locked = !MapUtils::IsStagePassed(progress, stageId, Difficulty::Normal);
    look.litStars = look.locked ? 0 : MapUtils::GetNumberOfStar(progress, stageId);
    look.focus = stageId == MapUtils::GetCurrentProgressStageId(progress);
    // The stage the player is up to is usually locked, as it is not yet passed on Normal, but it
    // must stay playable or the campaign could not advance.
    look.playable = mapExists && (!look.locked || look.focus);
    return look;
}

StagePanelState PanelOfStage(const StageProgress& progress, const std::string& stageId) {
    StagePanelState s;
    s.highestPlayable = MapUtils::GetHighestPlayableDifficulty(progress, stageId);
    for (const auto& member : EnumMembers<Difficulty>()) {
        const Difficulty d = member.value;
        auto i = static_cast<size_t>(d);
        // The enum value doubles as the array index, so values must stay within 0 to 2. If the
        // highest playable value is 1, entries 0 and 1 are open and 2 is locked.
        s.locks[i] = static_cast<int>(d) > static_cast<int>(s.highestPlayable);
        s.ticks[i] = MapUtils::IsStagePassed(progress, stageId, d);
    }
    s.stars = MapUtils::GetNumberOfStar(progress, stageId);
    return s;
}

RewardList StageRewardsShown(const StaticCampaignStageTable& table, const std::string& stageId, Difficulty difficulty,
                             bool passed) {
    if (!passed) return table.GetFirstTimeRewards(stageId, difficulty).value_or(RewardList{});
    for (const auto& row : table) {
        // The first row with this id decides: if it lacks the difficulty, the result is empty and
        // later rows are not searched.
        if (row.stageNameId != stageId) continue;
        auto it = row.rewards.find(difficulty);
        return it != row.rewards.end() ? it->second : RewardList{};
    }
    return {};
}

int BoxStarThreshold(int maxStar, int boxIndex, int boxCount) {
    if (boxCount <= 0) return maxStar;
    // Multiplying before dividing makes the last box need exactly maxStar. For 10 stars and 3
    // boxes this gives 3, 6 and 10, while dividing first would end at 9.
    return maxStar * (boxIndex + 1) / boxCount;
}

std::string StageAfterRun(const StageProgress& progress, const std::string& playedStageId) {
    // Only the id of the following stage is used, so the difficulty passed in merely completes the
    // argument.
    std::string next = MapUtils::GetNextStage(StageData{playedStageId, Difficulty::Normal}).id;
    const bool reachable = MapUtils::IsStagePassed(progress, next, Difficulty::Normal) ||
                           next == MapUtils::GetCurrentProgressStageId(progress);
    return reachable ? next : MapUtils::GetCurrentProgressStageId(progress);
}

}  // namespace game
