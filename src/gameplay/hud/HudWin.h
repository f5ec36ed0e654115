#pragma once
// The win screen: the stage's stars, the difficulty won, the rewards of the run and the ways on
// (retry, world map, next stage, home).
#include <functional>

#include "gameplay/hud/HudScreen.h"
#include "profile/static/RewardData.h"

namespace game {

class HudWin : public HudScreen {
public:
    static constexpr int kDoubleRewardChance = 41;  // a roll in [1, 100] below this offers it
    static constexpr engine::Color kCellColor{0.11f, 0.15f, 0.2f, 0.95f}, kCellBorder{1, 0.79f, 0.16f, 1},
        kCellTitle{1, 0.79f, 0.16f, 1};

    std::function<void(bool)> activeIngameUI;

    // `stars`: the stage's stars now that the win is counted.
    void Open(const RewardList& rewards, int stars);
    const RewardList& winRewards() const { return winRewards_; }
    int LitStars() const;
    int ShownRewardCells() const;

protected:
    void OnBind() override;

private:
    RewardList winRewards_;
};

// The lose screen: retry, world map, home and the upgrade screens.
class HudLose : public HudScreen {
public:
    std::function<void(bool)> activeIngameUI;
    void Open();

protected:
    void OnBind() override;
};

// The title of a reward cell: the kind in capitals, words apart ("BOOSTER DAMAGE").
std::string RewardKindText(RewardType type);

// The badge of ready daily quests and achievements on a home button ("<path>/Badge").
void ShowHomeBadge(const HudScreen& screen, std::string_view buttonPath);

}  // namespace game
