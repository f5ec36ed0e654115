#pragma once
// The mode of a campaign run: sets the stage up, waits for the booster choice, brings the
// soldier in, runs the play clock, counts the run's coins and, at the end, turns a win into
// coins, rewards, stars and progress, or a loss into the lose screen.
#include <functional>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "gameplay/BaseModeController.h"
#include "profile/static/RewardData.h"

namespace game {

class Map;
struct EnemySpawnData;

// What a finished run paid, for the result line and tests.
struct CampaignRunOutcome {
    bool ended = false;
    bool isWin = false;
    int coinsPaid = 0;  // coins in the delivered rewards
    RewardList rewards;
    int stars = 0;               // the stage's stars after the run
    bool progressSaved = false;  // the win was new at this difficulty and reached the profile file
};

class CampaignModeController : public BaseModeController {
public:
    static constexpr float kCameraSize = 4;
    static constexpr float kMusicFadeStep = 0.2f;

    int highestComboKill = 0;
    int coinCollected = 0;
    int coinBonusComboKill = 0;
    int coinTotal = 0;
    // The bonus-experience skill's percent, told by the soldier when the stage is won.
    float bonusExpPercent = 0;
    // The rating popup of the front end, asked for once per map after a win; none: not shown.
    std::function<void()> showRateUs;

    static CampaignModeController* Current();

    // BaseModeController.
    GameMode ModeKind() const override { return GameMode::Campaign; }
    void InitMode() override;
    void StartGame() override;
    void EndGame(bool isWin) override;
    void OnFinishStage() override;

    void CreateEnemyInZone(int packId);
    engine::Component* SpawnEnemy(const EnemySpawnData& data);
    void PlayMusicWinLose(bool isWin);

    // Bus reactions, public for the HUD's developer controls and tests.
    void OnSelectBoosterDone();
    void OnGetComboKill(int count);
    void OnCoinPickup(float value);
    void OnBonusCoinCollected(float percent);
    void OnBonusExpWin(float percent);

    Map* map() const;
    const CampaignRunOutcome& outcome() const { return outcome_; }
    bool IsClockRunning() const { return clockRunning_; }

    void OnDestroy() override;
    std::string_view TypeName() const override { return "CampaignModeController"; }

private:
    void RegisterListeners();
    void PostBoosterUseEvents();
    void Win();
    void Lose();
    void RatingPrompt();
    engine::Coroutine PlayClock();
    engine::Coroutine FadeMusic(bool isWin);
    bool listening_ = false;
    bool clockRunning_ = false;
    bool ended_ = false;
    CampaignRunOutcome outcome_;
};

}  // namespace game
