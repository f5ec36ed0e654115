/*
 * Drives one campaign stage from set-up to result. InitMode subscribes to the event bus, finds or
 * builds the map and spawns the first enemy pack; the booster-choice event then brings the player
 * in and posts GameStart. During play, bus events feed the coin and combo counters while a
 * coroutine counts the seconds. EndGame does its work once: it stops the clock, then hands over to
 * Win, which turns the counters into rewards and progress, or to Lose. Win reads the counters at
 * once, so bonus events must have arrived by then.
 */
#include "gameplay/campaign/CampaignModeController.h"

#include "engine/audio/Audio.h"
#include "gameplay/sound/SoundManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/campaign/CampaignProgress.h"
#include "gameplay/campaign/CampaignRules.h"
#include "gameplay/hud/UIController.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "level/MapData.h"
#include "level/MapUtils.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "progression/rewards/ProfileStartup.h"
#include "progression/rewards/RewardUtils.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyRoster.h"
#include "enemies/ItemDropData.h"
#include "vehicles/CustomMapRacingBoat.h"
#include "vehicles/TransportJetArrival.h"

namespace game {

// Null when there is no run object and also when the run holds another kind of mode, because the
// cast then fails.
CampaignModeController* CampaignModeController::Current() {
    GameController* gc = GameController::Current();
    return gc != nullptr ? dynamic_cast<CampaignModeController*>(gc->modeController.Get()) : nullptr;
}

Map* CampaignModeController::map() const {
    GameController* gc = GameController::Current();
    return gc != nullptr ? gc->CampaignMap() : nullptr;
}

void CampaignModeController::InitMode() {
    // Subscribed before the map is looked up, so the handlers are in place even when set-up stops
    // for want of a map; OnSelectBoosterDone checks the map again for itself.
    RegisterListeners();
    const StageData& stage = GameData::Instance().currentStage;
    // The scene may have built the map already; otherwise it is built here.
    Map* m = map();
    if (m == nullptr) m = BuildCampaignStage(stage.id);
    if (m == nullptr) {
        engine::Log::Error(engine::Format("Stage {0} has no playable map", {stage.id}));
        return;
    }
    // Set-up spawns only the records whose packId is 1.
    CreateEnemyInZone(1);
    // The track depends on the map number alone: every stage of map 2 asks for "music_map_2". An
    // id that does not parse starts no music here.
    if (auto n = MapUtils::ParseStageId(stage.id))
        SoundManager::PlayMusic(engine::Format("music_map_{0}", {n->map}));
    if (CameraFollow* cam = CameraFollow::Current()) {
        cam->SetCameraSize(kCameraSize);
        cam->SetInitialPoint(&m->cameraInitialPoint);
    }
}

void CampaignModeController::RegisterListeners() {
    // A second registration would run each handler twice per event and so count every coin twice.
    if (listening_) return;
    listening_ = true;
    // Registered in this order on purpose: listeners of one event run in registration order.
    RegisterListener<EventID::ViewAdsx2CoinEndGame>(this, [](bool) {});
    RegisterListener<EventID::GetComboKill>(this, [this](int n) { OnGetComboKill(n); });
    RegisterListener<EventID::SelectBoosterDone>(this, [this] { OnSelectBoosterDone(); });
    RegisterListener<EventID::GetItemDrop>(this, [this](const ItemDropData& d) {
        // Other kinds of drop are ignored here; only coins count towards the run's total.
        if (d.type == ItemDropType::Coin) OnCoinPickup(d.value);
    });
    RegisterListener<EventID::BonusCoinCollected>(this, [this](float p) { OnBonusCoinCollected(p); });
    RegisterListener<EventID::BonusExpWin>(this, [this](float p) { OnBonusExpWin(p); });
}

// Nothing here remembers which packs were spawned, so a second call with the same id goes through
// its records again.
void CampaignModeController::CreateEnemyInZone(int packId) {
    Map* m = map();
    if (m == nullptr) return;
    // A copy: spawning may touch the map's data.
    std::vector<EnemySpawnData> records = m->mapData.enemyData;
    for (const EnemySpawnData& d : records)
        if (d.packId == packId) SpawnEnemy(d);
}

engine::Component* CampaignModeController::SpawnEnemy(const EnemySpawnData& data) {
    engine::Component* enemy = EnemyRoster::SpawnFromData(data);
    // The failure is logged and null returned; the pack loop ignores the result, so one unknown id
    // does not hold back the rest of the pack.
    if (enemy == nullptr) engine::Log::Error(engine::Format("Enemy id not in list prefabs={0}", {data.id}));
    return enemy;
}

void CampaignModeController::OnSelectBoosterDone() {
    GameController* gc = GameController::Current();
    Map* m = map();
    // Once a player exists, a repeated event neither makes a second one nor posts GameStart again.
    if (gc == nullptr || m == nullptr || gc->Player() != nullptr) return;
    gc->IsPaused = false;
    // Goes out before any branch below makes the player, so a listener set up together with the
    // player cannot count on hearing these events.
    PostBoosterUseEvents();
    if (m->controllerType == ControllerType::Boat) {
        // The map's own set-up makes the boat and its rider.
        if (auto* racing = m->gameObject()->GetComponent<CustomMapRacingBoat>()) racing->Init(*m);
    } else if (m->isDevazStartOnJet) {
        // By air: the play starts when the soldier has parachuted down.
        auto* arrival = gameObject()->AddComponent<TransportJetArrival>();
        // The first callback makes the soldier at the place and under the parent the arrival
        // chooses; the second starts the play. Both hold the raw controller pointer, so the
        // controller must outlive the arrival.
        arrival->Begin(
            *m, [gc](engine::Vector2 p, engine::GameObject* parent) { return gc->CreatePlayer(p, parent); },
            [this, gc] {
                gc->IsGameStarted = true;
                PostEvent<EventID::GameStart>(this);
            });
        // Leaves early so that the start waits for the arrival's callback instead of happening
        // below while the jet is still on its way.
        return;
    } else if (gc->CreatePlayer(m->playerSpawnPoint, nullptr) == nullptr) {
        // Without a player the game is not marked as started and GameStart is not posted.
        return;
    }
    gc->IsGameStarted = true;
    PostEvent<EventID::GameStart>(this);
}

void CampaignModeController::PostBoosterUseEvents() {
    const std::vector<BoosterType>& selected = PlayerRecords::Instance().selectingBoosters.entries();
    auto& bus = EventDispatcher::Instance();
    // The event id is a template argument of PostEvent, so a value known only at run time needs a
    // case of its own. An event added to BoosterUseEvents must be added here too, or the default
    // case drops it silently.
    for (EventID e : CampaignRules::BoosterUseEvents(selected)) {
        switch (e) {
            case EventID::UseBooster: bus.PostEvent<EventID::UseBooster>(this); break;
            case EventID::UseBoosterDamage: bus.PostEvent<EventID::UseBoosterDamage>(this); break;
            case EventID::UseBoosterCritical: bus.PostEvent<EventID::UseBoosterCritical>(this); break;
            case EventID::UseBoosterSpeed: bus.PostEvent<EventID::UseBoosterSpeed>(this); break;
            case EventID::UseBoosterCoinMagnet: bus.PostEvent<EventID::UseBoosterCoinMagnet>(this); break;
            default: break;
        }
    }
}

void CampaignModeController::StartGame() {
    GameController* gc = GameController::Current();
    if (gc != nullptr)
        if (engine::Component* p = gc->Player()) p->SetEnabled(true);
    // The player is enabled on every call, but a second clock would count each second twice.
    if (!clockRunning_) {
        clockRunning_ = true;
        StartCoroutine(PlayClock(), "PlayClock");
    }
}

engine::Coroutine CampaignModeController::PlayClock() {
    while (true) {
        // Game time: the clock stands still while the game is paused.
        co_await engine::Wait(1.0);
        GameController* gc = GameController::Current();
        // Skips this tick but keeps the loop alive, so the clock goes on when a controller is
        // there again.
        if (gc == nullptr) continue;
        if (gc->IsPaused) continue;
        // PlayTime is in whole seconds: 75 is passed on as 1 and 15, and only then becomes 76.
        if (UIController* ui = UIController::Current()) ui->UpdateGameTime(gc->PlayTime / 60, gc->PlayTime % 60);
        ++gc->PlayTime;
    }
}

void CampaignModeController::OnGetComboKill(int count) {
    // A combo that reports every count from 1 to 26 adds 5 + 25 + 35 + 1 = 66 coins. They stay
    // apart from the pickups until Win adds the two together.
    coinBonusComboKill += CampaignRules::ComboCoins(count);
    highestComboKill = std::max(highestComboKill, count);
}

void CampaignModeController::OnCoinPickup(float value) {
    coinCollected += CampaignRules::PickupCoins(value);
    if (UIController* ui = UIController::Current()) ui->UpdateCoinCollectedText(coinCollected);
}

void CampaignModeController::OnBonusCoinCollected(float percent) {
    // Scales what has been collected so far: 200 coins at 50 percent become 300. Combo coins and
    // later pickups are not scaled.
    coinCollected = CampaignRules::BonusCoins(coinCollected, percent);
}

void CampaignModeController::OnBonusExpWin(float percent) {
    // Only stored here; Win applies it to the experience rewards. A later event replaces the value
    // rather than adding to it.
    bonusExpPercent = percent;
}

void CampaignModeController::OnFinishStage() {
    // The run object has stopped the clock and removed the enemies; the soldier's victory pose
    // ends the run.
}

void CampaignModeController::EndGame(bool isWin) {
    if (ended_) return;  // the run's coins are paid once
    ended_ = true;
    // What play used is committed before the results, which are saved on their own.
    if (GameController* gc = GameController::Current()) gc->EndPlaySaves();
    outcome_.ended = true;
    outcome_.isWin = isWin;
    // Coroutines are stopped by name, so this text must match the one given in StartGame.
    StopCoroutine("PlayClock");
    clockRunning_ = false;
    PlayMusicWinLose(isWin);
    if (isWin)
        Win();
    else
        Lose();
    // The run's result is saved: the profile's snapshot takes it in.
    ProfileStartup::AfterRun();
}

void CampaignModeController::PlayMusicWinLose(bool isWin) {
    // The fade runs on its own, so EndGame goes on to the rewards and the result screen without
    // waiting for it.
    StartCoroutine(FadeMusic(isWin), "FadeMusic");
}

engine::Coroutine CampaignModeController::FadeMusic(bool isWin) {
    auto& audio = engine::Audio::Engine();
    const float volume = audio.MusicVolume();
    // The same constant is the volume step and the wait between steps. From a volume of 0.5 it
    // sets 0.3 and 0.1, then ends. Real time keeps the fade going while game time stands still.
    for (float v = volume - kMusicFadeStep; v > 0; v -= kMusicFadeStep) {
        audio.SetMusicVolume(v);
        co_await engine::WaitRealtime(kMusicFadeStep);
    }
    // Puts back the volume read at the start; otherwise later music would play at the last faded
    // level.
    audio.SetMusicVolume(volume);
    SoundManager::StopMusic();
    SoundManager::PlaySfx(isWin ? "music_win" : "music_lose");
}

void CampaignModeController::Lose() {
    SoundManager::PlaySfx(StaticValue::SOUND_SFX_VOICE_GAME_OVER);
    // A loss changes no progress, so these are the stars of earlier wins. The outcome's rewards
    // and paid coins stay empty, and the run's counters are not paid out.
    outcome_.stars = CampaignProgress::GetNumberOfStar(GameData::Instance().currentStage.id);
    if (UIController* ui = UIController::Current()) ui->hudLose.Open();
}

void CampaignModeController::Win() {
    // A copy, so the reward, unlock and star steps that use it agree on one stage, whatever the
    // calls in between do to the current one.
    const StageData stage = GameData::Instance().currentStage;
    if (Map* m = map()) coinCollected += m->CoinCompleteStage;
    // With 120 collected, 50 for completing the stage and 30 from combos, the total is 200. The
    // completion coins come in after any bonus percent already applied, so they are not scaled by
    // it.
    coinTotal = coinCollected + coinBonusComboKill;

    // Must be read before Unlock sets the flag, or a first win would be paid as a repeat.
    const bool passed = CampaignProgress::IsStagePassed(stage);
    std::optional<RewardList> firstTime;
    if (!passed && GameData::Instance().staticCampaignStageData)
        firstTime = GameData::Instance().staticCampaignStageData->GetFirstTimeRewards(stage.id, stage.difficulty);
    RewardList rewards = CampaignRules::WinRewards(passed, firstTime, coinTotal);
    // Applied before delivery, so the profile, the outcome and the win screen all get the same
    // amounts.
    CampaignRules::AddBonusExp(rewards, bonusExpPercent);
    // Taken before the unlock to compare with the count after it.
    const int starsBefore = CampaignProgress::GetNumberOfStar(stage.id);
    bool unlocked = false;
    {
        // Rewards first, then the passed flag, in one flush: a crash keeps both or neither, and
        // never a passed stage whose first-time rewards were lost.
        ProfileSaveBatch batch;
        RewardUtils::Receive(rewards);
        unlocked = CampaignProgress::Unlock(stage);
    }
    // Saved only when the flush reached the file (a profile that cannot be written keeps it in
    // memory only).
    outcome_.progressSaved = unlocked && ProfileManager::preferences().PendingCount() == 0;
    outcome_.rewards = rewards;
    // Adds up every Coin entry, since a first-time list may hold more than one.
    for (const RewardData& r : rewards)
        if (r.type == RewardType::Coin) outcome_.coinsPaid += r.value;
    outcome_.stars = CampaignProgress::GetNumberOfStar(stage.id);
    // Posted only when this win lifts the stage to three stars, not when a stage that already had
    // them is replayed.
    if (outcome_.stars >= 3 && starsBefore < 3) PostEvent<EventID::FinishStageWith3Stars>(this);
    RatingPrompt();
    // Shown after the unlock, so the stars include this win.
    if (UIController* ui = UIController::Current()) ui->hudWin.Open(rewards, outcome_.stars);
}

void CampaignModeController::RatingPrompt() {
    if (!ProfileManager::IsReady()) return;
    UserProfile& profile = ProfileManager::userProfile();
    if (profile.isNoLongerRate) return;
    BoolProfileData* flag = nullptr;
    // Stages without a prompt leave through the default case, so the flag pointer is set whenever
    // the code below uses it.
    switch (CampaignRules::RatingPromptMap(GameData::Instance().currentStage.id)) {
        case 1: flag = &profile.isShowRateMap1; break;
        case 2: flag = &profile.isShowRateMap2; break;
        case 3: flag = &profile.isShowRateMap3; break;
        default: return;
    }
    if (*flag) return;
    // Marked and saved before the popup is asked for, so closing the game while it is open does
    // not bring it back. The map is also marked when no popup callback is set.
    flag->Set(true);
    ProfileManager::SaveAll();
    if (showRateUs) showRateUs();
}

void CampaignModeController::OnDestroy() {
    // The handlers capture this object; left on the bus, they would be called after it is gone.
    EventDispatcher::Instance().RemoveListeners(this);
}

}  // namespace game
