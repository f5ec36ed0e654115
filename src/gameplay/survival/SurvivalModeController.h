#pragma once
// The mode of a survival run: sets the arena up, waits for the guide's start, brings the soldier
// in, counts down to each wave, generates and releases it one step per second of game time,
// scores every kill, the wave's best combo and its speed, and at the soldier's death pays the
// score as coins (and, for a tournament run, adds it to the season) and shows the result.
//
// The run object hands it GameStart (StartGame) and GameEnd (EndGame); the rest it hears itself.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "gameplay/BaseModeController.h"
#include "gameplay/survival/SurvivalContent.h"
#include "gameplay/survival/SurvivalRelease.h"
#include "gameplay/survival/SurvivalRules.h"

namespace game {

class BaseUnit;
class MapSurvival;
struct UnitDieData;

// What a run paid and reached, for the result line and tests.
struct SurvivalRunOutcome {
    bool ended = false;
    int wavesCompleted = 0;
    int kills = 0;  // every enemy killed, bombers included
    int coinsPaid = 0;
    int seasonScore = 0;  // the season's score after the run (tournament runs add theirs)
    bool seasonScored = false;
    SurvivalResultData result;
};

class SurvivalModeController : public BaseModeController {
public:
    static constexpr float kCountdownStep = 1;  // seconds of game time between the countdown's numbers
    static constexpr int kCountdownFrom = 3;
    static constexpr float kBombInterval = 0.1f;
    static constexpr float kBombSpacing = 1;     // units of x between two bombs of a bombing run
    static constexpr float kBombAboveTop = 1.5f;  // above the top screen edge
    static constexpr float kBombDamageMin = 50, kBombDamageMax = 80;
    static constexpr float kSkipWaveDamage = 1000000;
    static constexpr const char* kBombPrefab = "Bullet/bomb_support_survival";
    static constexpr const char* kMusic = "music_survival";
    static constexpr const char* kNoticeNextWave = "NEXT WAVE IN: {0}";

    // The arena's run counters, in the result screen's order.
    SurvivalResultData run;
    int timerPerWave = 0;
    int enemyKilledInWave = 0;
    int totalEnemiesInWave = 0;
    bool isPreparingNextWave = false;
    SurvivalWaveData currentWaveData;
    SurvivalGroups groups;
    SurvivalDrops drops;  // what each kind drops when killed
    SurvivalUnitScores unitScoreData;

    static SurvivalModeController* Current();

    // BaseModeController.
    GameMode ModeKind() const override { return GameMode::Survival; }
    void InitMode() override;
    void StartGame() override;
    void EndGame(bool isWin) override;
    void OnPlayerDie() override;
    void AddUnit(BaseUnit* unit) override;

    void RemoveUnit(BaseUnit* unit);
    // The skip-wave control: the wave's count is dropped and every live enemy of it is killed, so
    // the wave completes through the kills.
    void NextWave();

    // Bus reactions, public for the HUD and tests.
    void OnStartFirstWave();
    void OnUnitDie(const UnitDieData& data);
    void OnGetComboKill(int count);
    void OnUseSupportItemBomb();
    void OnQuitSurvivalSession();
    // Stops a countdown already running and counts down to the next wave.
    void StartCountdown();

    MapSurvival* arena() const;
    // The arena played, 1-based; 0 without one.
    int arenaNumber() const { return arenaNumber_; }
    int numberWave() const { return run.numberWave; }
    int AliveUnits() const { return static_cast<int>(activeUnits_.size()); }
    bool IsCountingDown() const { return countingDown_; }
    bool IsReleasing() const { return releasing_; }
    int BombsDropped() const { return bombsDropped_; }
    const SurvivalRunOutcome& outcome() const { return outcome_; }

    void OnDestroy() override;
    std::string_view TypeName() const override { return "SurvivalModeController"; }

private:
    void RegisterListeners();
    void BuildArena();
    void StartNextWave();
    void CheckWaveComplete();
    void CompleteWave();
    // Adds the run's score to the season when the run is a tournament run, once; answers the
    // season's score.
    int ScoreSeason();
    engine::Coroutine Countdown();
    engine::Coroutine Release();
    engine::Coroutine BombRun();

    bool listening_ = false;
    bool countingDown_ = false;
    bool releasing_ = false;
    bool ended_ = false;
    int bombsDropped_ = 0;
    int arenaNumber_ = 0;
    std::optional<SurvivalRelease> release_;
    std::map<engine::Handle<engine::GameObject>, engine::Handle<BaseUnit>> activeUnits_;
    engine::Handle<MapSurvival> arena_;
    SurvivalRunOutcome outcome_;
};

}  // namespace game
