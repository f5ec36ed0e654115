/*
 * Answers the soldier, combat and ride code by passing calls on to the run's objects. The
 * constructor offers this object to the scene under three interfaces and the destructor takes all
 * three back. The controller, camera and HUD are looked up at each call rather than stored,
 * because the service exists before the scene's controller and camera are made; while one is
 * missing, calls to it do nothing or return an empty answer. The loadout is different: it is a
 * copy that the scene builder fills in from PlayerLoadout.
 */
#include "gameplay/StageRunServices.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "gameplay/GameController.h"
#include "gameplay/hud/EffectController.h"
#include "gameplay/hud/UIController.h"
#include "gameplay/sound/SoundManager.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "level/SlowMotion.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "profile/static/GameResourcesUtils.h"
#include "profile/static/SO_WeaponStats.h"
#include "soldier/Devaz.h"

namespace game {

// Each Provide call registers the same object under another base type, so code that asks for one
// interface needn't know this class.
StageRunServices::StageRunServices(engine::Scene& scene) : scene_(scene) {
    scene_.Provide<DevazRun>(this);
    scene_.Provide<CombatServices>(this);
    scene_.Provide<RideServices>(this);
}

// Mirrors the constructor; an interface left out here could leave the scene holding a pointer to a
// destroyed object.
StageRunServices::~StageRunServices() {
    scene_.Withdraw<DevazRun>(this);
    scene_.Withdraw<CombatServices>(this);
    scene_.Withdraw<RideServices>(this);
}

// Fills the loadout on top of DevazLoadout's defaults. A gun, melee weapon or grenade id below 0
// is copied as it is but has no level looked up, so that level keeps its default.
DevazLoadout StageRunServices::PlayerLoadout() {
    DevazLoadout lo;
    // Set before the profile check, so the auto-fire choice is kept even when no profile is ready.
    lo.isAutoFire = GameData::Instance().isAutoFire;
    if (!ProfileManager::IsReady()) return lo;
    const UserProfile& p = ProfileManager::userProfile();
    PlayerRecords& r = PlayerRecords::Instance();
    lo.devazId = p.devazId;
    // A soldier id without a record keeps the default level.
    if (r.playerDevaz.count(lo.devazId)) lo.devazLevel = r.playerDevaz.GetDevazLevel(lo.devazId);
    lo.gunNormalId = p.gunNormalId;
    if (lo.gunNormalId >= 0) lo.gunNormalLevel = r.playerGuns.GetLevel(lo.gunNormalId);
    lo.gunSpecialId = p.gunSpecialId;
    if (lo.gunSpecialId >= 0) lo.gunSpecialLevel = r.playerGuns.GetLevel(lo.gunSpecialId);
    lo.meleeWeaponId = p.meleeWeaponId;
    if (lo.meleeWeaponId >= 0) lo.meleeWeaponLevel = r.playerMeleeWeapons.GetLevel(lo.meleeWeaponId);
    lo.grenadeId = p.grenadeId;
    if (lo.grenadeId >= 0) {
        lo.grenadeLevel = r.playerGrenades.GetLevel(lo.grenadeId);
        lo.grenadeQuantity = r.playerGrenades.GetQuantityHave(lo.grenadeId);
        const auto& table = GameData::Instance().staticGrenadeData;
        // Uses the level read just above, so the order matters. No table, or no stats for this id
        // and level, keeps the default cooldown.
        if (auto stats = table ? table->GetBaseStats(lo.grenadeId, lo.grenadeLevel) : nullptr)
            lo.grenadeCooldown = stats->Cooldown();
    }
    return lo;
}

// Read from GameData on each call, so a mode changed during the run shows at once.
GameMode StageRunServices::RunMode() const {
    return GameData::Instance().mode;
}
GameMode StageRunServices::Mode() const {
    return RunMode();
}

// Known means that the gun's template resource exists, not that the player owns it. The sign test
// comes first, so no prefab is asked for with a negative id.
bool StageRunServices::IsKnownGun(int gunId) const {
    return gunId >= 0 &&
           engine::Resources::Exists(GameResourcesUtils::GetGunPrefab(gunId), engine::ResourceKind::Template);
}

void StageRunServices::SetPaused(bool paused) {
    if (GameController* gc = GameController::Current()) gc->IsPaused = paused;
}

void StageRunServices::SetActiveAllUnits(bool active) {
    if (GameController* gc = GameController::Current()) gc->SetActiveAllUnits(active);
}

// Ignored when there is no camera or the camera has no slow motion.
void StageRunServices::ShowSlowMotion(float seconds) {
    CameraFollow* cam = CameraFollow::Current();
    if (SlowMotion* slow = cam != nullptr ? cam->slowMotion() : nullptr) slow->Show(seconds);
}

void StageRunServices::ResetCameraToPlayer(engine::GameObject* player) {
    if (CameraFollow* cam = CameraFollow::Current()) cam->ResetCameraToPlayer(player);
}

// The Vector2 is a pair of x positions, not a point: a spawn at x -4 and a map end at x 120 come
// back as {-4, 120}. Without a campaign map there is no answer.
std::optional<engine::Vector2> StageRunServices::SpawnAndEndX() const {
    GameController* gc = GameController::Current();
    Map* map = gc != nullptr ? gc->CampaignMap() : nullptr;
    if (map == nullptr) return std::nullopt;
    return engine::Vector2{map->playerSpawnPoint.x, map->mapEndPoint.x};
}

// True only when the popup loaded and Open was called; on false the caller must not wait for it.
bool StageRunServices::OpenSaveMe(float progress) {
    UIController* ui = UIController::Current();
    if (ui == nullptr || !ui->hudSaveMe.Load()) return false;
    ui->hudSaveMe.Open(progress);
    return true;
}

// Like the other HUD calls below, dropped when no UIController is current; the value isn't kept
// here for a HUD that appears later.
void StageRunServices::UpdatePlayerHpBar(float fraction) {
    if (UIController* ui = UIController::Current()) ui->UpdatePlayerHpBar(fraction);
}

void StageRunServices::UpdateGunTypeText(bool isNormalGun, int ammo) {
    if (UIController* ui = UIController::Current()) ui->UpdateGunTypeText(isNormalGun, ammo);
}

void StageRunServices::UpdateGrenadeText(int count) {
    if (UIController* ui = UIController::Current()) ui->UpdateGrenadeText(count);
}

void StageRunServices::ActiveButtonGrenade(bool on) {
    if (UIController* ui = UIController::Current()) ui->ActiveButtonGrenade(on);
}

void StageRunServices::SetCooldownButtonGrenade(float fill, std::string_view text) {
    if (UIController* ui = UIController::Current()) ui->SetCooldownGrenade(fill, text);
}

void StageRunServices::EnableSwitchGun(bool on) {
    if (UIController* ui = UIController::Current()) ui->EnableSwitchGun(on);
}

void StageRunServices::ToggleAutoFireButton(bool on) {
    if (UIController* ui = UIController::Current()) ui->SetAutoFireButton(on);
}

void StageRunServices::ShowLowHpOverlay(bool on) {
    if (UIController* ui = UIController::Current()) ui->ShowLowHpOverlay(on);
}

void StageRunServices::PlayHitFlash() {
    if (UIController* ui = UIController::Current()) ui->PlayHitFlash();
}

void StageRunServices::ActiveBoosters() {
    if (UIController* ui = UIController::Current()) ui->ActiveBoosters();
}

void StageRunServices::SetSkillIcon(int skillId) {
    if (UIController* ui = UIController::Current()) ui->SetSkillIcon(skillId);
}

void StageRunServices::ShowSkillButton(bool shown) {
    if (UIController* ui = UIController::Current()) ui->ShowSkillButton(shown);
}

void StageRunServices::EnableSkill(bool enabled) {
    if (UIController* ui = UIController::Current()) ui->EnableSkill(enabled);
}

// The fill and the number go to the HUD in separate calls, the number as a float: 3 seconds left
// is sent as 3.0.
void StageRunServices::SetCooldownSkill(float fill, int secondsLeft) {
    if (UIController* ui = UIController::Current()) {
        ui->SetCooldownSkill(fill);
        ui->SetTextCooldownSkill(static_cast<float>(secondsLeft));
    }
}

// An empty name means no sound and never reaches SoundManager.
void StageRunServices::PlaySound(std::string_view name) {
    if (!name.empty()) SoundManager::PlaySfx(name);
}

// Takes one grenade from the records; the quantity in loadout is a copy and isn't changed.
void StageRunServices::ConsumeGrenade(int grenadeId) {
    PlayerRecords::Instance().playerGrenades.Consume(grenadeId, 1);
}

// The values are left x, right x, bottom y and top y, read from the camera's edge objects at the
// time of the call, so they go stale once the camera moves.
std::optional<CameraEdges> StageRunServices::Edges() const {
    CameraFollow* cam = CameraFollow::Current();
    if (cam == nullptr || cam->left() == nullptr || cam->right() == nullptr) return std::nullopt;
    return CameraEdges{cam->left()->transform().position().x, cam->right()->transform().position().x,
                       cam->bottom()->transform().position().y, cam->top()->transform().position().y};
}

void StageRunServices::AddShake(float amount, float duration) {
    if (CameraFollow* cam = CameraFollow::Current()) cam->AddShake(amount, duration);
}

void StageRunServices::SpawnParticleEffect(EffectObjectName effect, engine::Vector3 position) {
    EffectController::Instance()->SpawnParticleEffect(effect, position);
}

void StageRunServices::PlaySfx(std::string_view soundName, float decibel) {
    if (!soundName.empty()) SoundManager::PlaySfx(soundName, decibel);
}

void StageRunServices::ShowDamageText(const AttackData& attack, engine::Vector2 position) {
    EffectController::Instance()->SpawnTextDamageTMP({position.x, position.y, 0}, attack);
}

// Places the text at z 0 and scales its size to world units: a size of 5 becomes 5 x 0.2 = 1.
void StageRunServices::ShowText(std::string_view text, engine::Vector2 position, engine::Color color, float fontSize) {
    EffectController::Instance()->SpawnTextTMP({position.x, position.y, 0}, color, std::string(text),
                                               fontSize * kWorldTextPerSize);
}

void StageRunServices::ShowCriticalMark(engine::Vector2 position) {
    EffectController::Instance()->SpawnTextCRIT({position.x, position.y, 0});
}

bool StageRunServices::IsFreezeAllUnits() const {
    GameController* gc = GameController::Current();
    return gc != nullptr && gc->IsFreezeAllUnits();
}

engine::Component* StageRunServices::Player() const {
    GameController* gc = GameController::Current();
    return gc != nullptr ? gc->Player() : nullptr;
}

void StageRunServices::SetPlayer(engine::Component* unit) {
    if (GameController* gc = GameController::Current()) gc->SetPlayer(unit);
}

// The unit is tested here because it is dereferenced to get the game object it is registered with.
void StageRunServices::AddUnit(BaseUnit* unit) {
    if (GameController* gc = GameController::Current(); gc != nullptr && unit != nullptr)
        gc->AddUnit(unit->gameObject(), unit);
}

// Runs the base version first, then switches the soldier's own controls: riding true sets
// enableMoving, enableJumping and enableFlipX to false, and riding false sets them to true. A
// rider that isn't a Devaz gets only the base part.
void StageRunServices::SetRiding(BaseUnit& rider, bool riding) {
    RideServices::SetRiding(rider, riding);
    if (auto* d = dynamic_cast<Devaz*>(&rider)) d->enableMoving = d->enableJumping = d->enableFlipX = !riding;
}

// The cast gives null for another kind of unit, which is then left as it is.
void StageRunServices::FaceRight(BaseUnit& rider) {
    if (auto* d = dynamic_cast<Devaz*>(&rider)) d->SetLookDir(true);
}

// The point is stored as the last death position, replacing what was there.
void StageRunServices::SetRevivePoint(BaseUnit& rider, engine::Vector2 point) {
    if (auto* d = dynamic_cast<Devaz*>(&rider)) d->lastDiePosition = point;
}

void StageRunServices::PlayPose(BaseUnit& rider, RiderPose pose) {
    auto* d = dynamic_cast<Devaz*>(&rider);
    engine::SkeletonAnimation* sk = d != nullptr ? d->Skeleton() : nullptr;
    // Without a valid skeleton the pose is dropped, before state() is used.
    if (sk == nullptr || !sk->valid()) return;
    // A pose other than IdleInJet and Parachute uses idleRifle.
    const std::string& name = pose == RiderPose::IdleInJet ? d->idleInJet
                              : pose == RiderPose::Parachute ? d->parachute
                                                             : d->idleRifle;
    sk->state().SetAnimation(0, name, true);
}

// Works for any BaseUnit, since it needs only the rider's position and no Devaz member.
void StageRunServices::PlayLandingDust(BaseUnit& rider) {
    engine::Vector2 p = rider.transform().position();
    SpawnParticleEffect(EffectObjectName::GroundSmoke, {p.x, p.y, 0});
}

}  // namespace game
