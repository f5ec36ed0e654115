/*
 * Drives the player's soldier from stick and button input. Start subscribes to the button and game
 * events and mounts the loadout's weapons. After that each Update finds the ground, turns the
 * stick into a state and look flags, attacks and poses the skeleton, while FixedUpdate applies the
 * forces for moving and for a requested jump. The two halves meet in shared members such as the
 * stick, the state and the jump flag. Statistics are not adjusted piecemeal: ReloadStats rebuilds
 * them from the base values whenever a modifier is added or removed.
 */
#include "soldier/Devaz.h"
#include "soldier/DevazTracks.h"

#include <cmath>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "profile/static/GameResourcesUtils.h"
#include "profile/static/StatsAssets.h"
#include "soldier/BoosterRules.h"
#include "soldier/DevazRun.h"
#include "soldier/Devaz_0.h"
#include "soldier/FireGate.h"
#include "units/CombatServices.h"
#include "units/ModifierList.h"
#include "weapons/BaseGun.h"
#include "weapons/melee/BaseMeleeWeapon.h"

namespace game {

namespace {
using namespace devaz_tracks;

// Gives an empty handle for a missing root or an unnamed child, so a template may leave a point
// out; users such as the ground test and the aim bone check the handle first.
engine::Handle<engine::GameObject> Child(engine::GameObject* root, const std::string& name) {
    if (root == nullptr || name.empty()) return {};
    return engine::Handle<engine::GameObject>(root->FindDescendant(name));
}
}  // namespace

// Registers Devaz_0's components as well, so one call covers both.
void Devaz::RegisterComponents() {
    engine::ComponentRegistry::Register<Devaz>("Devaz");
    Devaz_0::RegisterComponents();
}

// Each read passes the member's present value as the fallback, so a field absent from the JSON
// keeps its default. The child names read here are what Awake searches for, so this has to run
// before Awake.
void Devaz::Configure(const engine::Json& fields) {
    BaseUnit::Configure(fields);
    moveForce = engine::ReadVector2(fields, "moveForce", moveForce);
    jumpForce = engine::ReadVector2(fields, "jumpForce", jumpForce);
    throwGrenadeDirection = engine::ReadVector2(fields, "throwGrenadeDirection", throwGrenadeDirection);
    throwForceValue = engine::Read<float>(fields, "throwForceValue", throwForceValue);
    fallForceValue = engine::Read<float>(fields, "fallForceValue", fallForceValue);
    defaultReviveImmortalTime = engine::ReadAmount(fields, "defaultReviveImmortalTime", defaultReviveImmortalTime);
    groundCheckName = engine::Read<std::string>(fields, "groundCheck", groundCheckName);
    groupWeaponName = engine::Read<std::string>(fields, "groupWeapon", groupWeaponName);
    spawnCrossBulletPointName = engine::Read<std::string>(fields, "spawnCrossBulletPoint", spawnCrossBulletPointName);
    throwGrenadePointName = engine::Read<std::string>(fields, "throwGrenadePoint", throwGrenadePointName);
    equipGunBoneName = engine::Read<std::string>(fields, "equipGunBoneName", equipGunBoneName);
    equipMeleeWeaponBoneName = engine::Read<std::string>(fields, "equipMeleeWeaponBoneName", equipMeleeWeaponBoneName);
    effectWindBoneName = engine::Read<std::string>(fields, "effectWindBoneName", effectWindBoneName);
    // A list in the JSON replaces the default death animations as a whole; it is not appended to
    // them.
    if (auto it = fields.find("dieAnimationNames"); it != fields.end())
        dieAnimationNames = it->get<std::vector<std::string>>();
    StaticValue::Init();
    layerMaskCheckObstacle = engine::ReadLayerMask(fields, "layerMaskCheckObstacle", layerMaskCheckObstacle);
}

// Resolves the configured names into handles once, so the per-frame code does not search the
// hierarchy.
void Devaz::Awake() {
    BaseUnit::Awake();
    engine::GameObject* go = gameObject();
    skeleton_ = engine::Handle<engine::SkeletonAnimation>(go->GetComponentInChildren<engine::SkeletonAnimation>(true));
    colliderBody_ = engine::Handle<engine::BoxCollider2D>(go->GetComponent<engine::BoxCollider2D>());
    groundCheck_ = Child(go, groundCheckName);
    groupWeapon_ = Child(go, groupWeaponName);
    crossPoint_ = Child(go, spawnCrossBulletPointName);
    throwPoint_ = Child(go, throwGrenadePointName);
    // The array is indexed by AimDirection, so CurrentAim's answer selects its point directly. A
    // new direction needs an entry here.
    aimPoints_[static_cast<int>(AimDirection::Straight)] = Child(go, straightAimPointName);
    aimPoints_[static_cast<int>(AimDirection::Up)] = Child(go, upAimPointName);
    aimPoints_[static_cast<int>(AimDirection::UpForward)] = Child(go, upForwardAimPointName);
    aimPoints_[static_cast<int>(AimDirection::Down)] = Child(go, downAimPointName);
    aimPoints_[static_cast<int>(AimDirection::Crouch)] = Child(go, crouchAimPointName);
    // With a mask of 0 the ground test would hit nothing, and TryJump would refuse for good;
    // ground and obstacles are the fallback.
    if (layerMaskCheckObstacle == 0) {
        StaticValue::Init();
        layerMaskCheckObstacle =
            engine::Layers::Mask(StaticValue::LAYER_GROUND()) | engine::Layers::Mask(StaticValue::LAYER_OBSTACLE());
    }
    // Keeps the body upright from the beginning; Update includes the same freeze each time it sets
    // the constraints.
    if (engine::Rigidbody2D* body = Rigid()) body->SetFreezeRotation(true);
}

// The at-start hook: listeners, weapons, animation callbacks.
void Devaz::Start() {
    RegisterListeners();
    Equip();
    // The fire button is reported when it goes down: one already held when he starts listening
    // (held all the way down from the transport jet) counts as held.
    if (engine::Input::GetButton(engine::InputNames::kFire)) SetFiring(true);
    if (engine::SkeletonAnimation* sk = skeleton_.Get(); sk != nullptr && sk->valid()) {
        engine::AnimationStateListener l;
        l.start = [this](engine::TrackEntry& e) { HandleAnimationStart(e.animationName()); };
        l.complete = [this](engine::TrackEntry& e) { HandleAnimationCompleted(e.animationName()); };
        l.event = [this](engine::TrackEntry& e, const engine::EventData& ev) { OnAnimationEvent(e, ev); };
        sk->state().AddListener(std::move(l), this);
    }
    // SwitchState resizes the box on a change of state alone, so the starting state needs this
    // call.
    ResizeBody();
}

// The flag lets a second call pass without effect; otherwise one press would be handled twice. All
// of these are registered under `this`, the key OnDestroy uses to remove them.
void Devaz::RegisterListeners() {
    if (listenersRegistered_) return;
    listenersRegistered_ = true;
    RegisterListener<EventID::ClickButtonJump>(this, [this] { TryJump(); });
    RegisterListener<EventID::ClickButtonShoot>(this, [this](const bool& held) { SetFiring(held); });
    RegisterListener<EventID::ClickButtonThrowGrenade>(this, [this] { TryThrowGrenade(); });
    RegisterListener<EventID::ToggleSwitchGun>(this, [this] { TrySwitchGun(); });
    RegisterListener<EventID::ToggleAutoFire>(this, [this] { OnToggleAutoFire(); });
    RegisterListener<EventID::OutOfAmmo>(this, [this] { OnSpecialGunOutOfAmmo(); });
    RegisterListener<EventID::UnitDie>(this, [this](const UnitDieData& d) { OnKillUnit(d); });
    RegisterListener<EventID::TimeOutComboKill>(this, [this] { combo.Reset(); });
    RegisterListener<EventID::GetGunDrop>(this, [this](const int& id) { GetGunDrop(id); });
    RegisterListener<EventID::ReviveByGem>(this, [this] { OnReviveByGem(); });
    RegisterListener<EventID::ReviveByAds>(this, [this] { OnReviveByAds(); });
    RegisterListener<EventID::FinishStage>(this, [this](const float& delay) { OnFinishStage(delay); });
    RegisterListener<EventID::UseSupportItemHP>(this, [this] { OnUseSupportHP(); });
    RegisterListener<EventID::UseSupportItemGrenade>(this, [this](const int& n) { OnUseSupportGrenade(n); });
    RegisterListener<EventID::UseSupportItemBomb>(this, [this] { OnUseSupportBomb(); });
    RegisterListener<EventID::UseSupportItemBooster>(this, [this](const BoosterType& t) { OnUseSupportBooster(t); });
    RegisterListener<EventID::CompleteWave>(this, [this] { OnCompleteSurvivalWave(); });
    // Restores two fifths of the maximum: with 250 max HP that is 100.
    RegisterListener<EventID::UseBoosterHP>(this, [this] { RestoreHP(0.4f * stats.maxHp, false); });
}

// Creates the weapon under the weapon group, or under the soldier himself when there is no group,
// and ties it to a bone of his skeleton. Null means the template could not be instantiated, and
// Equip then leaves that slot unfilled.
engine::GameObject* Devaz::MountWeapon(const std::string& templatePath, const std::string& bone) {
    engine::GameObject* parent = groupWeapon_ ? groupWeapon_.Get() : gameObject();
    engine::GameObject* w = engine::Templates::Instantiate(templatePath, parent);
    if (w == nullptr) return nullptr;
    w->transform().SetLocalPosition({0, 0});
    auto* follower = w->GetComponent<engine::BoneFollower>();
    // A template may bring its own follower; adding a second would have two components placing the
    // same object.
    if (follower == nullptr) follower = w->AddComponent<engine::BoneFollower>();
    follower->followRotation = true;
    follower->followFlip = true;
    follower->SetBone(skeleton_.Get(), bone);
    return w;
}

// Runs once, guarded by equipped_, since a second pass would mount a second set of weapons.
// Weapons are mounted inactive, and one is chosen at the end when the slots are filled.
void Devaz::Equip() {
    if (equipped_) return;
    equipped_ = true;
    DevazLoadout lo = DevazRun::Current().Loadout();
    // A negative id means the loadout has nothing for that slot.
    if (lo.gunNormalId >= 0) {
        if (engine::GameObject* g = MountWeapon(GameResourcesUtils::GetGunPrefab(lo.gunNormalId), equipGunBoneName)) {
            if (auto* gun = g->GetComponent<BaseGun>()) {
                // A gun without an equipment name keeps the object's own name.
                g->SetName(gun->equipmentName.empty() ? g->name() : gun->equipmentName);
                gun->Init(lo.gunNormalLevel);
            }
            g->SetActive(false);
            weapons.normalGun = WeaponSlots::Ref(g);
        }
    }
    if (lo.gunSpecialId >= 0) {
        if (engine::GameObject* g = MountWeapon(GameResourcesUtils::GetGunPrefab(lo.gunSpecialId), equipGunBoneName)) {
            if (auto* gun = g->GetComponent<BaseGun>()) gun->Init(lo.gunSpecialLevel);
            g->SetActive(false);
            weapons.specialGun = WeaponSlots::Ref(g);
        }
    }
    // Asks the slot, not the loadout, so a special gun that failed to mount does not enable the
    // switch.
    DevazRun::Current().EnableSwitchGun(weapons.HasSpecialGun());
    if (lo.meleeWeaponId >= 0) {
        std::string path = GameResourcesUtils::GetMeleeWeaponPrefab(lo.meleeWeaponId);
        if (engine::GameObject* g = MountWeapon(path, equipMeleeWeaponBoneName)) {
            if (auto* melee = g->GetComponent<BaseMeleeWeapon>()) {
                g->SetName(melee->equipmentName.empty() ? g->name() : melee->equipmentName);
                melee->Init(lo.meleeWeaponLevel);
                melee->InitEffect(skeleton_.Get(), effectWindBoneName);
                float perSecond = melee->baseStats ? melee->baseStats->AttackTimePerSecond() : 0;
                // Turns attacks per second into seconds between attacks: 2 per second gives 0.5.
                // Missing statistics or a rate of 0 fall back to 1 second, which also avoids
                // dividing by zero.
                meleeAttackRate = perSecond > 0 ? 1 / perSecond : 1;
                engine::Log::Info(engine::Format("Melee Attack Rate={0}", {meleeAttackRate}));
                weapons.meleeWeapon = WeaponSlots::Ref(g);
            } else {
                engine::Log::Error("Melee weapon template without a melee weapon: " + path);
                // A template without the melee component is useless in the slot, so the object is
                // destroyed and the slot is not assigned.
                engine::Destroy(g);
            }
            // The slot was assigned in the good branch above, so this test keeps the call off the
            // object just destroyed.
            if (weapons.meleeWeapon) g->SetActive(false);
        }
    }
    grenadeId = lo.grenadeId;
    grenadeLevel = lo.grenadeLevel;
    grenadeCooldown = lo.grenadeCooldown;
    // Without a grenade id the loadout's quantity is ignored, which also leaves the grenade button
    // off.
    numberOfGrenade = lo.grenadeId >= 0 ? lo.grenadeQuantity : 0;
    DevazRun::Current().UpdateGrenadeText(numberOfGrenade);
    DevazRun::Current().ActiveButtonGrenade(numberOfGrenade > 0);
    // Comes after the mounting, because it selects among slots that must already be filled.
    SwitchWeapon(WeaponType::NormalGun);
    if (lo.isAutoFire) OnToggleAutoFire();
}

engine::SkeletonAnimation* Devaz::Skeleton() const {
    return skeleton_.Get();
}

// The skeleton's flip is the authority; facingRight_ answers when there is no skeleton.
bool Devaz::IsFacingRight() const {
    engine::SkeletonAnimation* sk = skeleton_.Get();
    return sk != nullptr ? !sk->flipX() : facingRight_;
}

// Needs both a steered stick and a velocity that is not exactly zero: sliding with the stick at
// rest is not moving, and neither is pushing while the body stands still.
bool Devaz::IsMoving() const {
    engine::Rigidbody2D* body = Rigid();
    return stick.steering && body != nullptr && body->velocity() != engine::Vector2{};
}

// The common gate of Update and FixedUpdate. While he is dead, unable to think or knocked back,
// neither runs, so members such as isGrounded and stick keep their last values.
bool Devaz::CanAct() const {
    return !isDead && CanThink() && !isKnockBack;
}

void Devaz::Update() {
    if (!CanAct()) return;
    // The test starts a little above the feet, so a soldier standing on the ground starts it
    // outside the ground's collider.
    engine::Vector2 from = transform().position() + engine::Vector2{0, kGroundCheckLift};
    // Without a ground point the line ends 0.1 below its raised start.
    engine::Vector2 to = groundCheck_ ? groundCheck_->transform().position() : from + engine::Vector2{0, -0.1f};
    isGrounded = static_cast<bool>(engine::Physics2D::Linecast(from, to, layerMaskCheckObstacle));
    if (engine::Rigidbody2D* body = Rigid()) {
        // Standing still on a slope must not slide.
        bool hold = isGrounded && !stick.steering && enableMoving;
        // Rotation is frozen in both cases; the X freeze is added only while he stands on the
        // ground with the stick at rest, as it would otherwise block walking. With moving disabled
        // X stays free.
        int c = engine::kFreezeRotation | (hold ? engine::kFreezePositionX : 0);
        // Written on a change alone, not every frame.
        if (body->constraints() != c) body->SetConstraints(c);
    }
    // The order matters. Input needs this frame's isGrounded and sets the stick, state and look
    // flags that the pose and facing read; the aim bone comes last because it is mirrored by the
    // facing just set.
    ProcessInput();
    Attack();
    UpdateAimPose();
    UpdateFacing();
    UpdateAimBone();
}

// Forces are applied here, on the physics step, from the stick and jump flag that Update and the
// button events left behind.
void Devaz::FixedUpdate() {
    if (!CanAct()) return;
    MoveStep();
    JumpStep();
}

void Devaz::MoveStep() {
    engine::Rigidbody2D* body = Rigid();
    // Idle, Crouch and Die take no push, and they are not clamped here either.
    if (body == nullptr || !enableMoving || (state != PlayerState::Move && state != PlayerState::Jump)) return;
    float h = stick.horizontal;
    engine::Vector2 v = body->velocity();
    // h * v.x is positive when the body already moves the way the stick points, so this pushes
    // until the speed is reached. At a move speed of 5 with h = 1, a velocity of 5 gets no push; a
    // velocity of -3 gives -3 < 5 and is pushed, which is how he turns round.
    if (stick.steering && h * v.x < stats.moveSpeed) body->AddForce(moveForce * h, engine::ForceMode2D::Impulse);
    // Read again, since the clamp must see the speed after the impulse.
    v = body->velocity();
    // Clamp the speed, keeping the direction the body moves in (a slide with the stick at rest
    // keeps its way).
    if (std::fabs(v.x) > stats.moveSpeed) body->SetVelocity({std::copysign(stats.moveSpeed, v.x), v.y});
}

// A request stays pending while jumping is disabled or the body is missing.
void Devaz::JumpStep() {
    engine::Rigidbody2D* body = Rigid();
    if (!flagJump || !enableJumping || body == nullptr) return;
    // Cleared before the impulse, so one request gives one jump even when several physics steps
    // follow before the next frame.
    flagJump = false;
    body->AddForce(jumpForce, engine::ForceMode2D::Impulse);
}

void Devaz::ProcessInput() {
    if (!enableMoving && !enableAiming) return;
    if (IsDisableAction()) {
        // Zeroes the stick, so MoveStep adds no push from an old reading and facing gets a neutral
        // value. The state itself is left as it was.
        stick = {};
        return;
    }
    stick = StickRules::Read(engine::Input::GetAxis(StaticValue::JOYSTICK_HORIZONTAL),
                             engine::Input::GetAxis(StaticValue::JOYSTICK_VERTICAL));
    // The decision depends on being grounded and on holding a melee weapon. It is carried out
    // below, with StopLooking last so that it clears the look flags whatever came before.
    StickDecision d = StickRules::Decide(stick, isGrounded, weapons.CurrentType() == WeaponType::MeleeWeapon);
    if (d.lookDown) LookDown();
    if (d.lookUp) LookUp();
    SwitchState(d.state);
    if (d.stopLooking) StopLooking();
}

// May be called on every frame the stick is up, yet tries the cross burst once for each look.
// LookDown and StopLooking make the next burst possible again.
void Devaz::LookUp() {
    // Clears the look-down animation before the flag changes; it also makes the burst available
    // for this look.
    if (flagLookDown) StopLooking();
    flagLookUp = true;
    if (flagSpawnCrossBullet) return;
    // Set before the conditions are tested, so a look that began without a burst does not get one
    // later by starting to fire.
    flagSpawnCrossBullet = true;
    BaseGun* gun = CurrentGun();
    if (gun != nullptr && crossPoint_ &&
        FireGate::ShouldCrossBurst(isFiring, weapons.IsGunInHand(), stats.AttackRate()))
        gun->ReleaseCrossBullets(GetGunAttackData(), crossPoint_->transform(), IsFacingRight());
}

void Devaz::LookDown() {
    if (!enableAiming || isOnVehicle) return;
    // The animation starts on the first frame of the look; repeated calls would otherwise restart
    // it and it would not get past its beginning.
    if (!flagLookDown) {
        flagLookDown = true;
        if (auto* sk = skeleton_.Get(); sk != nullptr && sk->valid())
            sk->state().SetAnimation(kTrackLookDown, lookDown, false);
    }
    flagLookUp = false;
    // Looking down ends the upward look, so the next look up may burst again.
    flagSpawnCrossBullet = false;
}

void Devaz::StopLooking() {
    // The track is emptied only if LookDown filled it. This must be read before the flag is
    // cleared below.
    if (flagLookDown) {
        if (auto* sk = skeleton_.Get(); sk != nullptr && sk->valid()) sk->state().SetEmptyAnimation(kTrackLookDown, 0);
    }
    flagLookDown = false;
    flagLookUp = false;
    flagSpawnCrossBullet = false;
}

// Looking up wins over looking down, and both win over crouching; a steered stick turns Up into
// UpForward. The pose and the aim bone both take their direction from here, which keeps them in
// agreement.
AimDirection Devaz::CurrentAim() const {
    if (flagLookUp) return stick.steering ? AimDirection::UpForward : AimDirection::Up;
    if (flagLookDown) return AimDirection::Down;
    if (state == PlayerState::Crouch) return AimDirection::Crouch;
    return AimDirection::Straight;
}

void Devaz::UpdateAimPose() {
    engine::SkeletonAnimation* sk = skeleton_.Get();
    if (sk == nullptr || !sk->valid()) return;
    // A swing or a throw has the aim track emptied for as long as it lasts. The test for an
    // already empty track avoids setting it again every frame.
    if (flagMeleeAttack || flagThrowGrenade) {
        engine::TrackEntry* cur = sk->state().GetCurrent(kTrackAim);
        if (cur != nullptr && !cur->IsEmptyAnimation()) sk->state().SetEmptyAnimation(kTrackAim, 0);
        return;
    }
    const std::string* pose = &aim_;
    switch (CurrentAim()) {
        case AimDirection::Up:
            pose = &aimUp;
            break;
        case AimDirection::UpForward:
            pose = &aimUpForward;
            break;
        case AimDirection::Down:
            pose = &aimDown;
            break;
        case AimDirection::Crouch:
            pose = &aimCrouch;
            break;
        default:
            break;
    }
    engine::TrackEntry* cur = sk->state().GetCurrent(kTrackAim);
    // The pose is set when its name differs from what the track plays, so holding one direction
    // does not restart it each frame. The short mix then blends the old pose into the new one.
    if (cur == nullptr || cur->animationName() != *pose) {
        engine::TrackEntry* e = sk->state().SetAnimation(kTrackAim, *pose, false);
        if (e != nullptr) e->mixDuration = 0.06f;
    }
}

void Devaz::UpdateFacing() {
    if (!enableFlipX) return;
    FacingChange f = StickRules::Facing(stick.horizontal);
    // A neutral stick leaves him facing the way he last did.
    if (f == FacingChange::Keep) return;
    SetLookDir(f == FacingChange::Right);
}

// The skeleton is mirrored by its flip, while the weapon group is turned by 180 degrees.
// facingRight_ is stored even without a skeleton, because IsFacingRight falls back to it.
void Devaz::SetLookDir(bool right) {
    facingRight_ = right;
    if (auto* sk = skeleton_.Get()) sk->SetFlipX(!right);
    if (engine::GameObject* group = groupWeapon_.Get()) group->transform().SetLocalRotation(right ? 0 : 180);
}

void Devaz::UpdateAimBone() {
    engine::SkeletonAnimation* sk = skeleton_.Get();
    engine::GameObject* point = aimPoints_[static_cast<int>(CurrentAim())].Get();
    if (sk == nullptr || point == nullptr) return;
    engine::Vector2 p = point->transform().position();
    // Flipping the skeleton does not move the aim points, so their x is mirrored about the
    // soldier. With him at x = 10 and the point at 12, facing left gives 2 * 10 - 12 = 8.
    if (!IsFacingRight()) p.x = 2 * transform().position().x - p.x;
    sk->SetBoneWorldPosition(aimBoneName, p);
}

void Devaz::SwitchState(PlayerState next) {
    // ProcessInput asks for a state every frame; without this return the looping animations would
    // restart each time.
    if (next == state) return;
    // The state changes even when the matching enable flag is off: the flag holds back the
    // animation, not the state. ResizeBody below reads the new value.
    state = next;
    engine::SkeletonAnimation* sk = skeleton_.Get();
    bool anim = sk != nullptr && sk->valid();
    switch (next) {
        case PlayerState::Idle:
            PlayIdle();
            StopMoving();
            break;
        case PlayerState::Move:
            if (enableMoving && anim) sk->state().SetAnimation(kTrackBody, move, true);
            break;
        case PlayerState::Crouch:
            if (enableCrouching) {
                if (anim) sk->state().SetAnimation(kTrackBody, crouch, false);
                StopMoving();
            }
            break;
        case PlayerState::Jump:
            if (enableJumping && anim) sk->state().SetAnimation(kTrackBody, jump, true);
            break;
        case PlayerState::Die:
            if (anim && !dieAnimationNames.empty()) {
                // One of the death animations is drawn at random from the gameplay generator.
                int i = engine::Random::Gameplay().Range(0, static_cast<int>(dieAnimationNames.size()));
                sk->state().SetAnimation(kTrackBody, dieAnimationNames[static_cast<size_t>(i)], false);
            }
            break;
    }
    ResizeBody();
}

// Height and vertical offset must change together. A box of height 2 centred at 1 spans 0 to 2;
// cutting the height to 1 alone would leave 0.5 to 1.5 and lift its lower edge off the feet. Width
// and x offset are kept.
void Devaz::ResizeBody() {
    engine::BoxCollider2D* box = colliderBody_.Get();
    if (box == nullptr) return;
    bool crouched = state == PlayerState::Crouch;
    engine::Vector2 off = box->offset(), size = box->size();
    box->SetOffset({off.x, crouched ? kCrouchBoxOffsetY : kStandBoxOffsetY});
    box->SetSize({size.x, crouched ? kCrouchBoxHeight : kStandBoxHeight});
}

void Devaz::PlayIdle() {
    if (auto* sk = skeleton_.Get(); sk != nullptr && sk->valid()) sk->state().SetAnimation(kTrackBody, idle_, true);
}

void Devaz::TryJump() {
    // isGrounded is the result of the last Update, so a press in the air is dropped and not stored
    // for the landing.
    if (!isGrounded || isOnVehicle || isDead || !CanThink()) return;
    // Clears any vertical speed first, so the impulse starts from the same point whether he was
    // moving up or down a slope.
    if (engine::Rigidbody2D* body = Rigid()) body->SetVelocity({body->velocity().x, 0});
    // The impulse itself waits for JumpStep. Two presses before that step still make one jump, as
    // this is a flag and not a count.
    flagJump = true;
}

// The path is built from id and level, so both must be set beforehand. Later users test baseStats
// and count with 0 when it is missing.
void Devaz::LoadScriptableObject() {
    std::string path = engine::Format(FORMAT_PATH_BASE_STATS_DEVAZ, {id, level});
    baseStats = StatsAssets::Load<SO_BaseUnitStats>(path);
}

// Rebuilds the statistics in a fixed order: base values, the weapon's options, boosters, then
// modifiers. Starting from the base is what stops a bonus from being added again at each call, and
// the order decides what a percentage is taken of.
void Devaz::ReloadStats() {
    stats.ResetToBaseStats();
    if (auto* w = weapons.Current()) {
        if (auto* weapon = w->GetComponent<BaseWeapon>()) weapon->ApplyOptions(*this);
    }
    CalculateBaseStatsIncrease();
    // HP is filled on a renewal alone, so an ordinary reload is no free heal. It follows the
    // weapon and the boosters, to use the maximum they leave, and precedes the modifiers.
    if (isRenew) {
        stats.hp = stats.maxHp;
        isRenew = false;
    }
    ApplyModifier();
}

void Devaz::CalculateBaseStatsIncrease() {
    // In other modes boosters are not applied, and the buff flags and the coin magnet keep their
    // values.
    if (DevazRun::Current().Mode() != GameMode::Campaign) return;
    GameData& data = GameData::Instance();
    // Taken from the base statistics, because the weapon's options may already have changed
    // stats.moveSpeed. When they are missing, the Speed booster adds 0.
    const float baseMoveSpeed = baseStats ? baseStats->MoveSpeed() : 0;
    const BoosterBuffs buffs =
        BoosterRules::Apply(stats, baseMoveSpeed, PlayerRecords::Instance().selectingBoosters.entries());
    isDamageBuffed = buffs.damage;
    isSpeedBuffed = buffs.speed;
    isCriticalBuffed = buffs.critical;
    // The coin magnet is kept in GameData, not on the soldier, and each reload in a campaign
    // overwrites it.
    data.isAutoCollectCoin = buffs.coinMagnet;
}

void Devaz::AddModifier(const ModifierData& data) {
    // The modifier is stored and everything is recomputed, so taking it off later needs no reverse
    // arithmetic.
    listModifier_.push_back(data);
    ReloadStats();
}

void Devaz::RemoveModifier(const ModifierData& data) {
    for (auto it = listModifier_.begin(); it != listModifier_.end(); ++it) {
        // Matched by content, not identity. Two equal modifiers are removed one call at a time,
        // and a modifier that is not found changes nothing.
        if (it->stats == data.stats && it->type == data.type && it->value == data.value) {
            listModifier_.erase(it);
            ReloadStats();
            // Returning at once is needed: erase has invalidated the iterator the loop would
            // advance.
            return;
        }
    }
}

// Collects the stored modifiers afresh on each reload. Base HP and base speed are passed beside
// the current statistics, with 0 when the base statistics are missing.
void Devaz::ApplyModifier() {
    ModifierList list;
    for (const auto& m : listModifier_) list.Add(m);
    float baseHp = baseStats ? baseStats->HP() : 0, baseSpeed = baseStats ? baseStats->MoveSpeed() : 0;
    list.Apply(stats, baseHp, baseSpeed);
}

void Devaz::OnDisable() {
    // The handle may outlive the physics body, so HasBody is asked before anything is written.
    // Clearing the velocity keeps him from resuming an old movement when enabled again.
    if (engine::Rigidbody2D* body = Rigid(); body != nullptr && body->HasBody()) {
        body->SetAngularDrag(0);
        body->SetVelocity({});
    }
}

void Devaz::OnDestroy() {
    // The registered callbacks capture `this`, so they must be gone before the object is; a later
    // event would otherwise call into a destroyed soldier.
    EventDispatcher::Instance().RemoveListeners(this);
}

void Devaz::OnApplicationPause(bool paused) {
    // Pausing drops the trigger, and resuming does not restore it here.
    if (paused) isFiring = false;
}

}  // namespace game
