/*
 * Drives a survival run as a loop of events and coroutines. The first start creates the player and
 * posts GameStart; StartGame then begins a countdown, which generates a wave and starts its
 * release. Deaths feed the score and the wave's counters until the wave completes, and the label's
 * end event starts the next countdown. The flags isPreparingNextWave, countingDown_ and ended_
 * keep these paths apart: a wave completes once, and a finished run takes no more kills. The arena
 * must exist before the first start, since the player's spawn point comes from it.
 */
#include "gameplay/survival/SurvivalModeController.h"

#include <string>
#include <utility>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyRoster.h"
#include "enemies/spawners/BaseSpawnLocation.h"
#include "enemies/spawners/MapSurvival.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/hud/UIController.h"
#include "gameplay/sound/SoundManager.h"
#include "gameplay/survival/SurvivalContent.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "online/MasterInfo.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "progression/rewards/ProfileStartup.h"
#include "progression/tournament/TournamentSeason.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "units/UnitDieData.h"
#include "weapons/ProjectilePools.h"
#include "weapons/bombs/FallingBomb.h"

namespace game {

namespace {
// Tagged "Enemy" itself or below an object that is: the units that came out of a house or a lift
// sit under the arena's map.
bool IsWaveEnemy(const BaseUnit& unit) {
    const engine::GameObject* root = unit.gameObject()->root();
    return unit.gameObject()->CompareTag(StaticValue::TAG_ENEMY) ||
           (root != nullptr && root->CompareTag(StaticValue::TAG_ENEMY));
}
}  // namespace

SurvivalModeController* SurvivalModeController::Current() {
    GameController* gc = GameController::Current();
    // Null without a running game, and also when the running game has another kind of mode.
    return gc != nullptr ? dynamic_cast<SurvivalModeController*>(gc->modeController.Get()) : nullptr;
}

MapSurvival* SurvivalModeController::arena() const {
    return arena_.Get();
}

void SurvivalModeController::InitMode() {
    RegisterListeners();
    unitScoreData = SurvivalContent::LoadUnitScores();
    SurvivalEnemyTable enemies = SurvivalContent::LoadEnemyTable();
    groups = std::move(enemies.groups);
    drops = std::move(enemies.drops);
    // A kind without a template could never be released: it is left out of its group.
    for (auto& group : groups)
        std::erase_if(group, [](SurvivalEnemy kind) {
            return EnemyRoster::TemplatePath(static_cast<int>(kind)).empty();  // logged: "Enemy id not in list prefabs="
        });
    // An arena already built is kept, so a repeated call does not load a second one.
    if (arena_.Get() == nullptr) BuildArena();
    SoundManager::PlayMusic(kMusic);
}

void SurvivalModeController::BuildArena() {
    const std::vector<std::string> arenas = SurvivalContent::Arenas();
    if (arenas.empty()) {
        engine::Log::Error("Map prefabs empty");
        return;
    }
    const int asked = GameData::Instance().survivalArena;
    size_t index = 0;
    // The requested number is 1-based and the list 0-based: with three arenas, 2 picks index 1. A
    // request of 0 means a random arena; any other number out of range is logged and then treated
    // the same way.
    if (asked >= 1 && static_cast<size_t>(asked) <= arenas.size()) {
        index = static_cast<size_t>(asked - 1);
    } else {
        if (asked != 0)
            engine::Log::Error(engine::Format("There is no survival arena {0} (arenas: {1}): one is chosen at random",
                                              {asked, SurvivalContent::ArenaNumbers()}));
        index = static_cast<size_t>(engine::Random::Gameplay().Range(0, static_cast<int>(arenas.size())));
    }
    MapSurvival* a = MapSurvival::Load(arenas[index]);
    if (a == nullptr) return;
    arena_ = engine::Handle<MapSurvival>(a);
    // Stored 1-based again, so it also reports which arena a random choice took.
    arenaNumber_ = static_cast<int>(index) + 1;
    CameraFollow* cam = CameraFollow::Current();
    if (cam != nullptr) {
        if (auto* c = cam->GetComponent<engine::Camera>(); c != nullptr && a->map.Get() != nullptr)
            c->backgroundColor = a->map.Get()->backgroundColor;
        cam->SetCameraSize(CameraFollow::kSurvivalSize);
    }
    a->Init();
    if (cam != nullptr && a->map.Get() != nullptr) cam->SetInitialPoint(&a->map.Get()->cameraInitialPoint);
}

void SurvivalModeController::RegisterListeners() {
    // A second registration would run every handler twice and count each kill double.
    if (listening_) return;
    listening_ = true;
    // In this order on purpose: listeners of one event run in registration order. GameStart
    // and GameEnd reach the mode through the run object (StartGame, EndGame).
    RegisterListener<EventID::StartFirstWave>(this, [this] { OnStartFirstWave(); });
    RegisterListener<EventID::LabelWaveAnimateComplete>(this, [this] { StartCountdown(); });
    RegisterListener<EventID::UnitDie>(this, [this](const UnitDieData& d) { OnUnitDie(d); });
    RegisterListener<EventID::GetComboKill>(this, [this](int n) { OnGetComboKill(n); });
    RegisterListener<EventID::UseSupportItemBomb>(this, [this] { OnUseSupportItemBomb(); });
    RegisterListener<EventID::QuitSurvivalSession>(this, [this] { OnQuitSurvivalSession(); });
}

void SurvivalModeController::OnStartFirstWave() {
    GameController* gc = GameController::Current();
    MapSurvival* a = arena();
    // An existing player means the run has already started, so a repeated event cannot create a
    // second soldier.
    if (gc == nullptr || a == nullptr || gc->Player() != nullptr || ended_) return;
    gc->IsPaused = false;
    if (gc->CreatePlayer(a->PlayerSpawnPoint(), nullptr) == nullptr) return;
    // Set only once the player exists, and before GameStart goes out, so its listeners find a
    // started game.
    gc->IsGameStarted = true;
    PostEvent<EventID::GameStart>(this);
}

void SurvivalModeController::StartGame() {
    GameController* gc = GameController::Current();
    if (gc != nullptr)
        if (engine::Component* p = gc->Player()) p->SetEnabled(true);
    StartCountdown();
}

void SurvivalModeController::OnPlayerDie() {
    // No revive in survival: the countdown and the release stop with the soldier, so the run ends
    // on the wave it was at.
    StopCoroutine("Countdown");
    StopCoroutine("Release");
    // A stopped coroutine does not reach the lines that clear its own flag, so both are cleared
    // here.
    countingDown_ = releasing_ = false;
    if (UIController* ui = UIController::Current()) ui->uiModeSurvival.HideNotice();
}

void SurvivalModeController::StartCountdown() {
    GameController* gc = GameController::Current();
    // The wave label's event can arrive after the soldier has died or the run has ended; no new
    // wave may begin then.
    if (ended_ || (gc != nullptr && gc->state() != RunState::Playing)) return;
    // Two countdowns running together would each start a wave, so the older one is stopped first.
    StopCoroutine("Countdown");
    StartCoroutine(Countdown(), "Countdown");
}

engine::Coroutine SurvivalModeController::Countdown() {
    countingDown_ = true;
    // Shows 3, 2 and 1, each for one step, so the wave starts three seconds after the countdown
    // began.
    for (int n = kCountdownFrom; n >= 1; --n) {
        if (UIController* ui = UIController::Current()) ui->uiModeSurvival.ShowNotice(engine::Format(kNoticeNextWave, {n}));
        co_await engine::Wait(kCountdownStep);
    }
    // CheckWaveComplete ignores everything while this flag is up, so it comes down before the wave
    // starts.
    countingDown_ = false;
    StartNextWave();
    if (UIController* ui = UIController::Current()) {
        ui->uiModeSurvival.SetTextWave(run.numberWave);
        ui->uiModeSurvival.HideNotice();
    }
}

// Resets everything that belongs to one wave, then hands the generated units to a new release. The
// clock and counters must be reset before the release runs, because its steps read the clock and
// may lower the total.
void SurvivalModeController::StartNextWave() {
    const int n = run.numberWave + 1;
    SurvivalRules::CountWaveStart(run, n);
    isPreparingNextWave = false;
    timerPerWave = 0;
    currentWaveData = SurvivalRules::GenerateWave(n, groups, engine::Random::Gameplay());
    // Units left from the last wave are forgotten here, so their later deaths still score but do
    // not count towards this wave.
    activeUnits_.clear();
    enemyKilledInWave = 0;
    totalEnemiesInWave = SurvivalRules::CountedUnits(currentWaveData.units);
    engine::Log::Info(engine::Format("Wave {0} has {1} enemies", {n, totalEnemiesInWave}));
    // The last wave's loop is stopped before release_ is replaced; two loops would step the same
    // release and advance the clock twice a second.
    StopCoroutine("Release");
    release_.emplace(currentWaveData);
    StartCoroutine(Release(), "Release");
}

// Runs one release step per second until the wave completes or the run ends. The step comes before
// the clock moves, so the first one sees second 0.
engine::Coroutine SurvivalModeController::Release() {
    releasing_ = true;
    while (!isPreparingNextWave && !ended_) {
        GameController* gc = GameController::Current();
        MapSurvival* a = arena();
        // A paused run skips the step: its clock stands still, and no part is lost.
        if (gc != nullptr && !gc->IsPaused && a != nullptr && release_) {
            // The locations are read afresh at each step because their spawning state changes
            // between steps; those that no longer exist are left out.
            std::vector<SurvivalLocationView> views;
            views.reserve(a->locations.size());
            for (const auto& h : a->locations)
                if (const BaseSpawnLocation* l = h.Get()) views.push_back({l->id, l->isSpawning, l->noSpawnTypes});
            SurvivalReleaseStep step = release_->Step(timerPerWave, views, engine::Random::Gameplay());
            for (const SurvivalPlacement& p : step.placed)
                a->AddUnitToSpawnLocation(p.unit, p.locationId, currentWaveData.minLevelUnit,
                                          currentWaveData.maxLevelUnit);
            // Spawn follows once all of the step's units are in their locations' queues.
            if (!step.placed.empty()) a->Spawn();
            if (step.uncounted > 0) {
                // Units that can never appear leave the total: 10 counted units with 2 unplaceable
                // leave 8 to kill. The check must follow at once, since no later death may come to
                // trigger it.
                totalEnemiesInWave -= step.uncounted;
                CheckWaveComplete();
                if (isPreparingNextWave) break;
            }
        }
        co_await engine::Wait(1.0);
        gc = GameController::Current();
        // The wave may have completed or the run ended during the wait, and the clock must then
        // keep the time the wave was scored with.
        if (isPreparingNextWave || ended_) break;
        if (gc != nullptr && gc->IsPaused) continue;
        // Shown as minutes and seconds: 75 gives 1 and 15.
        ++timerPerWave;
        if (UIController* ui = UIController::Current()) ui->UpdateGameTime(timerPerWave / 60, timerPerWave % 60);
    }
    releasing_ = false;
}

void SurvivalModeController::AddUnit(BaseUnit* unit) {
    // A released enemy drops what its kind drops (the campaign's spawn records carry their own).
    if (auto* enemy = dynamic_cast<BaseEnemy*>(unit)) {
        // The placement is copied, given its new drop list and set again, so its other values are
        // kept. A kind without an entry in the table drops nothing.
        EnemyPlacement placement = enemy->Placement();
        auto it = drops.find(static_cast<SurvivalEnemy>(enemy->id));
        placement.itemDropList = it != drops.end() ? it->second : std::vector<ItemDropData>{};
        enemy->Place(placement);
    }
    // Bombers fly over and away: they are scored when shot down but never hold a wave.
    if (unit == nullptr || unit->id == static_cast<int>(SurvivalEnemy::Bomber)) return;
    engine::Handle<engine::GameObject> key(unit->gameObject());
    // A unit reported twice is held once, so its single death clears it.
    if (activeUnits_.count(key)) return;
    activeUnits_[key] = engine::Handle<BaseUnit>(unit);
}

void SurvivalModeController::RemoveUnit(BaseUnit* unit) {
    if (unit == nullptr) return;
    // Only a unit the wave holds counts as killed, so bombers and repeated reports leave the
    // counter alone.
    if (activeUnits_.erase(engine::Handle<engine::GameObject>(unit->gameObject())) > 0) ++enemyKilledInWave;
}

void SurvivalModeController::OnUnitDie(const UnitDieData& data) {
    BaseUnit* unit = data.Unit();
    if (unit == nullptr || ended_ || !IsWaveEnemy(*unit)) return;
    const int score = SurvivalRules::UnitScore(unitScoreData, unit->id, unit->level);
    // The kill is scored before the completion check, so the last enemy's points are in the total
    // when the wave's own score is added.
    SurvivalRules::CountKill(run, unit->id, score);
    ++outcome_.kills;
    if (UIController* ui = UIController::Current()) ui->uiModeSurvival.SetScoreText(run.totalScore);
    RemoveUnit(unit);
    CheckWaveComplete();
}

void SurvivalModeController::CheckWaveComplete() {
    // Before the first wave, during a countdown and after completion the counters do not describe
    // a wave in play, so they are not judged.
    if (ended_ || isPreparingNextWave || countingDown_ || run.numberWave < 1) return;
    if (SurvivalRules::WaveComplete(AliveUnits(), enemyKilledInWave, totalEnemiesInWave)) CompleteWave();
}

void SurvivalModeController::CompleteWave() {
    SurvivalRules::CountWaveComplete(run, timerPerWave);
    ++outcome_.wavesCompleted;
    // Raised before the label and the events, so a check reached through them cannot complete the
    // wave again. It also ends the release loop.
    isPreparingNextWave = true;
    if (UIController* ui = UIController::Current()) {
        ui->uiModeSurvival.SetScoreText(run.totalScore);
        ui->uiModeSurvival.ShowComplete();
    }
    PostEvent<EventID::CompleteWave>(this);
    // Goes out in addition to the general event, and for wave 5 alone.
    if (run.numberWave == 5) PostEvent<EventID::CompleteSurvivalWave5>(this);
}

void SurvivalModeController::OnGetComboKill(int count) {
    SurvivalRules::CountCombo(run, count);
}

void SurvivalModeController::OnUseSupportItemBomb() {
    if (ended_) return;
    StartCoroutine(BombRun(), "BombRun");
}

engine::Coroutine SurvivalModeController::BombRun() {
    // The edges are read once, so the run keeps its line even if the camera moves while bombs are
    // falling.
    const std::optional<CameraEdges> edges = CombatServices::Current().Edges();
    if (!edges) {
        engine::Log::Error("The bombing run needs the camera's edges");
        co_return;
    }
    const float y = edges->top + kBombAboveTop;
    // From the left edge to the right one, both included, a bomb every kBombSpacing.
    const int bombs = static_cast<int>((edges->right - edges->left) / kBombSpacing) + 1;
    // With edges at -8 and 8, 16 / 1 + 1 gives 17 bombs at x from -8 to 8, the last released 1.6
    // seconds after the first.
    for (int i = 0; i < bombs; ++i) {
        if (auto* bomb = ProjectilePools::Current().Take<FallingBomb>(kBombPrefab)) {
            bomb->Active({edges->left + static_cast<float>(i) * kBombSpacing, y},
                         engine::Random::Gameplay().Range(kBombDamageMin, kBombDamageMax));
            ++bombsDropped_;
        } else {
            engine::Log::Error(std::string("No bomb from ") + kBombPrefab);
        }
        co_await engine::Wait(kBombInterval);
    }
}

void SurvivalModeController::NextWave() {
    if (ended_ || run.numberWave < 1 || isPreparingNextWave) return;
    // Units not released yet will never be killed, so the total is dropped before the kills are
    // made.
    totalEnemiesInWave = 0;
    std::vector<engine::Handle<BaseUnit>> units;
    // Each death erases its unit from activeUnits_, so the kills go through a copy rather than the
    // map being changed while it is walked.
    for (const auto& [key, unit] : activeUnits_) units.push_back(unit);
    for (const auto& h : units)
        if (BaseUnit* u = h.Get(); u != nullptr && !u->isDead && IsWaveEnemy(*u)) {
            // Units still coming out of their location are spared by nothing here.
            u->isImmortal = false;
            u->TakeDamage(kSkipWaveDamage);
        }
    // Covers a wave with no live enemy at this moment, where no death triggers the check. If the
    // kills already completed the wave, this does nothing.
    CheckWaveComplete();
}

int SurvivalModeController::ScoreSeason() {
    const std::string season = MasterInfo::Instance().GetCurrentWeekRangeString();
    GameData& data = GameData::Instance();
    // Both flags are switched before the score is added, so a later call only reads the season's
    // score.
    if (data.isTournamentRun && !outcome_.seasonScored) {
        outcome_.seasonScored = true;
        data.isTournamentRun = false;
        return TournamentSeason::AddRunScore(season, run.totalScore);
    }
    return TournamentSeason::Score(season);
}

void SurvivalModeController::EndGame(bool /*isWin*/) {
    if (ended_) return;  // the run's score is paid once
    // Set before anything else, so deaths heard while the enemies are cleared add no score and do
    // not touch activeUnits_.
    ended_ = true;
    StopCoroutine("Countdown");
    StopCoroutine("Release");
    countingDown_ = releasing_ = false;
    GameController* gc = GameController::Current();
    // What play used is committed before the results, which are saved on their own.
    if (gc != nullptr) {
        gc->EndPlaySaves();
        gc->IsPaused = true;
        gc->DeactiveEnemies();
    }
    // The wave's units under the arena's map too.
    for (const auto& [key, h] : activeUnits_)
        if (BaseUnit* u = h.Get(); u != nullptr && !u->isDead) u->Deactive();
    UIController* ui = UIController::Current();
    if (ui != nullptr) {
        ui->ActiveIngameUI(false);
        ui->ShowLowHpOverlay(false);
        ui->uiModeSurvival.HideNotice();
        ui->hudSupport.Show(false);
        ui->uiModeSurvival.SetActive("BtnToggleSupport", false);
        ui->uiModeSurvival.SetActive("BtnNextWave", false);
    }
    outcome_.ended = true;
    // The counters are copied once play has stopped, so the outcome holds the run's final figures.
    outcome_.result = run;
    outcome_.seasonScore = ScoreSeason();
    // One coin is paid per point: a score of 12500 pays 12500. With no score, or without a ready
    // profile, coinsPaid stays 0.
    if (run.totalScore > 0 && ProfileManager::IsReady()) {
        ProfileSaveBatch batch;
        PlayerRecords::Instance().playerResources.ReceiveCoin(run.totalScore);
        outcome_.coinsPaid = run.totalScore;
    }
    if (ui != nullptr) ui->hudSurvivalResult.Open(run, outcome_.seasonScore);
    PostEvent<EventID::CompleteSurvivalSession>(this);
    // The run's result is saved: the profile's snapshot takes it in.
    ProfileStartup::AfterRun();
}

void SurvivalModeController::OnQuitSurvivalSession() {
    // A run left early still has its score added to the season when it is a tournament run, but it
    // pays no coins and opens no result screen. After a normal end only the return to the menu is
    // left to do.
    if (!ended_) {
        ended_ = true;
        StopCoroutine("Countdown");
        StopCoroutine("Release");
        outcome_.result = run;
        outcome_.seasonScore = ScoreSeason();
    }
    if (UIController* ui = UIController::Current()) ui->BackToMainMenu();
}

void SurvivalModeController::OnDestroy() {
    // The handlers capture this object, so they must be gone before it is; a later event would
    // otherwise call into a destroyed mode.
    EventDispatcher::Instance().RemoveListeners(this);
}

}  // namespace game
