/*
 * Drives a boat that passes its hits on to the unit it carries. GetIn seats a rider, and from then
 * on damage, hit-point percentage and facing are answered through that rider. FixedUpdate drives
 * the body by velocity until a get-out area sets breakMove; Update then glides the boat to the
 * stop point and calls GetOut. Jump sets isJumping and the landing event clears it. The rider's
 * death brakes the boat and makes it immortal, and a revive undoes the two in separate delayed
 * steps.
 */
#include "vehicles/RubberBoat.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/ClipAnimator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "level/objects/LevelObjectServices.h"
#include "profile/static/GameData.h"
#include "vehicles/RideServices.h"

namespace game {

// Hard and Crazy replace the authored values entirely, so a template's own numbers count only on
// the other difficulties.
CrashDamage CrashDamage::For(Difficulty difficulty, CrashDamage authored) {
    switch (difficulty) {
        case Difficulty::Hard:
            return {50, 80};
        case Difficulty::Crazy:
            return {70, 100};
        default:
            return authored;
    }
}

namespace {
// Covers a share of the remaining distance, so repeated calls slow down near the goal. From 0 to
// 10 with fraction 0.02 gives 0.2; a fraction above 1 lands exactly on the goal.
engine::Vector2 BoatToward(engine::Vector2 from, engine::Vector2 to, float fraction) {
    return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
}
}  // namespace

void RubberBoat::Configure(const engine::Json& f) {
    BaseUnit::Configure(f);
    moveSplashName = engine::Read<std::string>(f, "moveSplash", moveSplashName);
    dropSplashName = engine::Read<std::string>(f, "dropSplash", dropSplashName);
    jumpSplashName = engine::Read<std::string>(f, "jumpSplash", jumpSplashName);
    moveAnimName = engine::Read<std::string>(f, "moveAnimName", moveAnimName);
    jumpAnimName = engine::Read<std::string>(f, "jumpAnimName", jumpAnimName);
    idleAnimName = engine::Read<std::string>(f, "idleAnimName", idleAnimName);
    knockBackAnimName = engine::Read<std::string>(f, "knockBackAnimName", knockBackAnimName);
    spawnHeroPositionName = engine::Read<std::string>(f, "spawnHeroPosition", spawnHeroPositionName);
    playerStopPointName = engine::Read<std::string>(f, "playerStopPoint", playerStopPointName);
    soundMove = engine::Read<std::string>(f, "soundMove", soundMove);
    soundJump = engine::Read<std::string>(f, "soundJump", soundJump);
    autoMove = engine::Read<bool>(f, "autoMove", autoMove);
    moveForce = engine::Read<float>(f, "moveForce", moveForce);
    obstacleCrashDamage = engine::Read<float>(f, "obstacleCrashDamage", obstacleCrashDamage);
    bossCrashDamage = engine::Read<float>(f, "bossCrashDamage", bossCrashDamage);
}

void RubberBoat::Awake() {
    BaseUnit::Awake();
    engine::GameObject* go = gameObject();
    anim_ = go->GetComponentInChildren<engine::ClipAnimator>(true);
    auto splash = [go](const std::string& name) -> engine::ParticleSystem* {
        engine::GameObject* g = go->FindDescendant(name);
        return g != nullptr ? g->GetComponent<engine::ParticleSystem>() : nullptr;
    };
    // A splash that is not found stays null, which StartSplash and StopSplash accept.
    moveSplash_ = splash(moveSplashName);
    dropSplash_ = splash(dropSplashName);
    jumpSplash_ = splash(jumpSplashName);
    seat_ = engine::Handle<engine::GameObject>(go->FindDescendant(spawnHeroPositionName));
    // A stop point already given by the map wins over the one named in the template.
    if (!stopPoint_.IsValid()) SetPlayerStopPoint(go->FindDescendant(playerStopPointName));
}

void RubberBoat::SetPlayerStopPoint(engine::GameObject* point) {
    // The ride ends on a fixed spot: a point authored inside the boat would move with it and
    // never be reached, so it is left where it stands.
    if (point != nullptr && point->transform().root() == &transform()) point->SetParent(nullptr, true);
    stopPoint_ = engine::Handle<engine::GameObject>(point);
}

void RubberBoat::Start() {
    // A second run would register each listener twice.
    if (setUp_) return;
    setUp_ = true;
    CrashDamage d =
        CrashDamage::For(GameData::Instance().currentStage.difficulty, {obstacleCrashDamage, bossCrashDamage});
    obstacleCrashDamage = d.obstacle;
    bossCrashDamage = d.boss;
    // Registered in this order: listeners of one event run in registration order.
    RegisterListener<EventID::ClickButtonJump>(this, [this] { Jump(); });
    RegisterListener<EventID::PlayerDie>(this, [this] { EmergencyStop(); });
    RegisterListener<EventID::ReviveByAds>(this, [this] { Renew(); });
    RegisterListener<EventID::ReviveByGem>(this, [this] { Renew(); });
    // Whoever creates the boat must have set autoMove by now, since it decides the opening clip
    // and splash.
    if (autoMove) {
        StartSplash(moveSplash_);
        PlayClip(moveAnimName);
    } else {
        Idle();
    }
    // What ignores riders (the poison pool) ignores the boat too.
    isOnVehicle = true;
}

void RubberBoat::OnDestroy() {
    EventDispatcher::Instance().RemoveListeners(this);
}

// An empty boat reports 0 here, though it has no hit points to lose.
float RubberBoat::HpPercent() const {
    BaseUnit* rider = Player();
    return rider != nullptr ? rider->HpPercent() : 0;
}

bool RubberBoat::IsFacingRight() const {
    BaseUnit* rider = Player();
    return rider != nullptr ? rider->IsFacingRight() : true;
}

void RubberBoat::FixedUpdate() {
    // breakMove hands the movement over to Update, so the two never move the boat at the same
    // time.
    if (!breakMove) Move();
}

// The first matching state wins: a knock, then the automatic drive, then the stick. A knock
// therefore runs out before an emergency stop begins to brake.
void RubberBoat::Move() {
    engine::Rigidbody2D* rb = Rigid();
    if (rb == nullptr) return;
    const float step = engine::Time::fixedDeltaTime();
    const engine::Vector2 right{1, 0};
    if (isKnocking) {
        timerKnocking = std::max(0.0f, timerKnocking - step);
        // Eases towards the forward speed instead of setting it, so the push from AddForce stays
        // visible. With a step of 0.02 s each call closes 2% of the difference.
        rb->SetVelocity(BoatToward(rb->velocity(), right * (moveForce * step), step));
        // The exact comparison works because std::max brings the timer to precisely 0 at the end.
        isKnocking = timerKnocking != 0;
        return;
    }
    if (autoMove) {
        if (isEmergencyStop) {
            rb->SetVelocity(BoatToward(rb->velocity(), {0, 0}, kEmergencyBrake * step));
            // Repeated while braking, so the point follows the boat to where it comes to rest.
            KeepRevivePoint();
        } else {
            rb->SetVelocity(right * (kDriveSpeed * step));
        }
        return;
    }
    if (isEmergencyStop) {
        KeepRevivePoint();
        return;
    }
    Steer(step);
}

void RubberBoat::Steer(float step) {
    // An empty boat (a transport boat waiting at its shore) does not answer the stick.
    if (Player() == nullptr) return;
    float h = engine::Input::GetAxis(StaticValue::JOYSTICK_HORIZONTAL);
    // Inside the dead zone the velocity is left alone, so the boat coasts rather than stopping at
    // once.
    if (h >= -kStickDeadZone && h <= kStickDeadZone) return;
    if (engine::Rigidbody2D* rb = Rigid()) rb->SetVelocity(engine::Vector2{1, 0} * (h * moveForce * step));
}

void RubberBoat::KeepRevivePoint() {
    BaseUnit* rider = Player();
    engine::GameObject* seat = seat_.Get();
    // The seat is used rather than the boat's own position, so a revived rider comes back in
    // place.
    if (rider != nullptr && seat != nullptr)
        RideServices::Current().SetRevivePoint(*rider, seat->transform().position());
}

void RubberBoat::Update() {
    if (!breakMove) return;
    engine::GameObject* stop = stopPoint_.Get();
    if (stop == nullptr) return;
    engine::Vector2 to = stop->transform().position();
    engine::Vector2 at = transform().position();
    // The glide covers only a share of the gap each frame: 10 units away, a 0.02 s frame moves
    // 0.2. It would creep on without this distance, inside which the boat snaps to the point.
    if ((to - at).Magnitude() > kStopDistance) {
        transform().SetPosition(BoatToward(at, to, engine::Time::deltaTime()));
        return;
    }
    transform().SetPosition(to);
    // Made static once in place, so nothing can push the parked boat.
    if (engine::Rigidbody2D* rb = Rigid()) rb->SetBodyType(engine::RigidbodyType2D::Static);
    Idle();
    GetOut();  // disables this component, which ends these steps
    engine::Log::Info("Disable BOAT");
}

// Does nothing once the ride is ending. A press during a jump restarts the clip and sound but not
// the jump splash, because isJumping stays set until BoatTriggerWater.
void RubberBoat::Jump() {
    if (breakMove) return;
    StopSplash(moveSplash_, true);
    StopSplash(dropSplash_, true);
    if (!isJumping) StartSplash(jumpSplash_);
    if (anim_ != nullptr) {
        anim_->Play(jumpAnimName);  // one clip at a time: the others stop
        anim_->PlayQueued(moveAnimName);
    }
    isJumping = true;
    LevelObjectServices::Current().PlaySfx(soundJump, kSoundDecibel);
}

// Reached from the jump clip's landing event. It brings back the moving splash that Jump stopped.
void RubberBoat::BoatTriggerWater() {
    StartSplash(dropSplash_);
    StartSplash(moveSplash_);
    isJumping = false;
    PostEvent<EventID::BoatTriggerWater>(this, transform().position3());
    LevelObjectServices::Current().PlaySfx(StaticValue::SOUND_SFX_TRIGGER_WATER, kSoundDecibel);
}

void RubberBoat::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* hit = other.gameObject();
    if (hit == nullptr) return;
    // The tag of the touching collider's own object, not its root's.
    if (hit->CompareTag(StaticValue::TAG_GETOUT_VEHICLE)) {
        if (breakMove) return;  // a second area while already ending
        // Set first, so FixedUpdate no longer drives the body that is stopped here.
        breakMove = true;
        if (engine::Rigidbody2D* rb = Rigid()) {
            // Cleared before the change of body type, because a kinematic body keeps moving at its
            // velocity. Kinematic also keeps gravity and forces from disturbing the glide in
            // Update.
            rb->SetVelocity({0, 0});
            rb->SetAngularVelocity(0);
            rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        }
        PostEvent<EventID::BoatStop>(this);
    } else if (hit->CompareTag(StaticValue::TAG_ENEMY)) {
        // Pushed before the damage: if the hit kills the rider and sets isEmergencyStop, AddForce
        // would refuse a later push.
        AddForce(transform().right(), kEnemyPush, engine::ForceMode2D::Impulse);
        TakeDamage(bossCrashDamage);
    } else if (hit->CompareTag(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE)) {
        TakeDamage(obstacleCrashDamage);
        // The obstacle disappears even when the boat is immortal or empty, so it cannot be hit
        // again.
        hit->SetActive(false);
        // Tested after the damage, so a stopped boat neither shakes the camera nor draws the
        // submarine closer.
        if (!isEmergencyStop) {
            LevelObjectServices::Current().AddShake(kObstacleShake, kObstacleShakeSeconds);
            PostEvent<EventID::BoatTriggerObstacle>(this);
        }
    }
}

void RubberBoat::AddForce(engine::Vector2 direction, float force, engine::ForceMode2D mode) {
    if (isEmergencyStop) return;
    BaseUnit::AddForce(direction, force, mode);
    isKnocking = true;
    // A new hit restarts the time instead of adding to it.
    timerKnocking = kKnockSeconds;
    if (anim_ != nullptr) {
        anim_->Play(knockBackAnimName);
        anim_->PlayQueued(moveAnimName);
    }
    StartSplash(dropSplash_);
    StartSplash(moveSplash_);
}

// Only the rider is hurt. An empty or immortal boat drops the hit.
void RubberBoat::TakeDamage(AttackData& attackData) {
    if (BaseUnit* rider = Player(); rider != nullptr && !isImmortal) rider->TakeDamage(attackData);
}

void RubberBoat::TakeDamage(float damage) {
    if (BaseUnit* rider = Player(); rider != nullptr && !isImmortal) rider->TakeDamage(damage);
}

// Immortality comes with the stop, so obstacles touched while braking cannot hurt the dead rider
// again.
void RubberBoat::EmergencyStop() {
    isImmortal = true;
    isEmergencyStop = true;
}

void RubberBoat::Renew() {
    // The boat has no hit points of its own: a revive only restarts the drive, then lets it be
    // hurt again.
    StopCoroutine("BoatRevive");
    // The name lets a second revive cancel the first sequence, whose later steps would otherwise
    // end the immortality too early.
    StartCoroutine(ReviveSequence(), "BoatRevive");
}

// Driving resumes after the first wait, while immortality lasts through both, so the rider has
// some time under way before hits count.
engine::Coroutine RubberBoat::ReviveSequence() {
    co_await engine::Wait(kReviveDriveDelay);
    isEmergencyStop = false;
    co_await engine::Wait(kReviveImmortalAfterDrive);
    isImmortal = false;
}

// Setting autoMove switches Move from the stick to the constant forward drive.
void RubberBoat::StartMove() {
    autoMove = true;
    StartSplash(moveSplash_);
    PlayClip(moveAnimName);
}

void RubberBoat::Idle() {
    if (anim_ != nullptr) anim_->CrossFade(idleAnimName, kIdleFade);
    StopSplash(moveSplash_);
    StopSplash(dropSplash_);
    StopSplash(jumpSplash_);
}

// Physics goes off before the rider is attached, so its body neither falls nor collides inside the
// boat. player_ is set once the rider is seated, and from then on steering and damage find it.
void RubberBoat::GetIn(BaseUnit& rider) {
    gameObject()->SetTag(StaticValue::TAG_PLAYER);
    RideServices& ride = RideServices::Current();
    ride.FaceRight(rider);
    if (engine::Rigidbody2D* rb = rider.Rigid()) {
        rb->SetIsKinematic(true);
        rb->SetSimulated(false);
    }
    engine::GameObject* seat = seat_.Get();
    engine::GameObject* body = rider.gameObject();
    // World placement is not kept; the zeroed local position and rotation then put the rider
    // exactly on the seat, or on the boat's origin if there is no seat.
    body->SetParent(seat != nullptr ? seat : gameObject(), false);
    body->transform().SetLocalPosition({0, 0});
    body->transform().SetLocalRotation(0);
    ride.SetRiding(rider, true);
    rider.isOnVehicle = true;
    player_ = engine::Handle<BaseUnit>(&rider);
    // A clip already set is left alone. GetOut empties it, so the next boarding starts the engine
    // sound again.
    if (engine::AudioSource* audio = Audio(); audio != nullptr && audio->clip.empty()) {
        audio->clip = soundMove;
        audio->loop = true;
        audio->Play();
    }
    // Undoes the disabling in GetOut, so a boat can be boarded again.
    SetEnabled(true);
}

// Reverses GetIn. An empty boat is still disabled, untagged and silenced.
void RubberBoat::GetOut() {
    SetEnabled(false);
    gameObject()->SetTag(StaticValue::TAG_NONE);
    if (BaseUnit* rider = Player()) {
        if (engine::Rigidbody2D* rb = rider->Rigid()) {
            rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
            rb->SetSimulated(true);
        }
        // World placement is kept here, so the rider steps off where the seat was. The rotation is
        // reset only after this, which stands the rider upright even if the boat was tilted.
        rider->gameObject()->SetParent(nullptr, true);
        RideServices::Current().SetRiding(*rider, false);
        rider->isOnVehicle = false;
        rider->SetEnabled(true);
        rider->transform().SetRotation(0);
        // Cleared last, so the boat counts as empty and passes no more hits to the soldier who
        // left.
        player_ = {};
    }
    if (engine::AudioSource* audio = Audio()) {
        audio->Stop();
        audio->clip.clear();
    }
}

void RubberBoat::PlayClip(const std::string& name) {
    if (anim_ != nullptr) anim_->Play(name);
}

void RubberBoat::StartSplash(engine::ParticleSystem* splash) {
    if (splash != nullptr) splash->Play();
}

void RubberBoat::StopSplash(engine::ParticleSystem* splash, bool clear) {
    if (splash != nullptr) splash->Stop(clear);
}

}  // namespace game
