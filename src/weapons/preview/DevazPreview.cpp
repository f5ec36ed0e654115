/*
 * Runs the preview soldier's attack loop. EquipGun and EquipMeleeWeapon select or build a weapon
 * and clear the ready state; a delayed ReadyAttack then shows the weapon and lets Update attack
 * with it, while a grenade is thrown on its own timer beside the gun. Update starts the actions on
 * a separate animation track, and the callbacks registered in Start release the grenade and end
 * the throw or swing. Without a valid skeleton no callback would come, so Update finishes these
 * steps itself.
 */
#include "weapons/preview/DevazPreview.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationState.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "foundation/StaticValue.h"
#include "weapons/preview/BaseGrenadePreview.h"
#include "weapons/preview/BaseGunPreview.h"
#include "weapons/preview/BaseMeleeWeaponPreview.h"
#include "weapons/preview/PoolingPreviewController.h"

namespace game {

namespace {
constexpr const char* kGunPreviewFormat = "Gun Preview/gun_preview_{0}";
constexpr const char* kGrenadePreviewFormat = "Grenade Preview/grenade_preview_{0}";
constexpr const char* kMeleePreviewFormat = "Melee Weapon Preview/melee_weapon_preview_{0}";
}  // namespace

void DevazPreview::Configure(const engine::Json& f) {
    equipGunBoneName = engine::Read<std::string>(f, "equipGunBoneName", equipGunBoneName);
    equipMeleeWeaponBoneName = engine::Read<std::string>(f, "equipMeleeWeaponBoneName", equipMeleeWeaponBoneName);
    effectWindBoneName = engine::Read<std::string>(f, "effectWindBoneName", effectWindBoneName);
    throwGrenadePointName = engine::Read<std::string>(f, "throwGrenadePoint", throwGrenadePointName);
}

// Searches on each call, preferring a "Skeleton" child over a component on the soldier itself. The
// result may be null or not valid, so callers test both before they touch its state.
engine::SkeletonAnimation* DevazPreview::skeleton() const {
    if (engine::GameObject* body = gameObject()->FindDescendant("Skeleton"))
        if (auto* sk = body->GetComponent<engine::SkeletonAnimation>()) return sk;
    return gameObject()->GetComponent<engine::SkeletonAnimation>();
}

void DevazPreview::Start() {
    engine::SkeletonAnimation* sk = skeleton();
    // The listening_ flag keeps the callbacks registered once even if Start runs again; a second
    // listener would launch two grenades for one throw event.
    if (sk == nullptr || !sk->valid() || listening_) return;
    listening_ = true;
    engine::AnimationStateListener l;
    l.complete = [this](engine::TrackEntry& e) { OnComplete(e); };
    l.event = [this](engine::TrackEntry& e, const engine::EventData& ev) { OnEvent(e, ev); };
    sk->state().AddListener(std::move(l), this);
    sk->state().SetAnimation(0, idle, true);
}

void DevazPreview::OnEnable() {
    // A throw still under way is left alone, because OnComplete schedules the ready delay when the
    // throw ends. With no gun or melee weapon chosen there is nothing to make ready.
    if (!isReadyAttack && !flagThrowGrenade && (gun_.Get() != nullptr || melee_.Get() != nullptr))
        ScheduleReady(kReadyDelay);
}

engine::GameObject* DevazPreview::MakeItem(const std::string& templatePath, int id, const std::string& bone) {
    engine::GameObject* go = engine::Templates::Instantiate(templatePath, gameObject());
    if (go == nullptr) return nullptr;
    go->SetName(std::to_string(id));
    // An empty bone name leaves the item without a follower, as for the grenade pattern. Follow is
    // called right away so that the item does not have to wait for a later update to reach the
    // bone.
    if (!bone.empty()) {
        if (engine::SkeletonAnimation* sk = skeleton(); sk != nullptr && sk->valid()) {
            auto* follower = go->AddComponent<engine::BoneFollower>();
            follower->SetBone(sk, bone);
            follower->Follow();
        }
    }
    return go;
}

void DevazPreview::ScheduleReady(float delay) {
    // Cancelling first leaves one pending call, and the newest delay wins: two equips 0.3 s apart
    // make the soldier ready 0.5 s after the second, not after the first.
    CancelInvoke(readyAttackMethodName);
    Invoke(readyAttackMethodName, delay, [this] { ReadyAttack(); });
}

void DevazPreview::ShowGun(bool on) {
    // Walks the whole cache, so showing the current gun also hides the one it replaced. Handles
    // that no longer give an object are skipped.
    for (auto& [id, h] : guns_)
        if (BaseGunPreview* g = h.Get()) g->gameObject()->SetActive(on && g == gun_.Get());
}

void DevazPreview::ShowMelee(bool on) {
    for (auto& [id, h] : melees_)
        if (BaseMeleeWeaponPreview* m = h.Get()) {
            m->gameObject()->SetActive(on && m == melee_.Get());
            // InitEffect moved the trail out of the weapon's object, so deactivating the weapon
            // does not hide it; it has to be switched off separately.
            if (!on) m->ActiveEffect(false);
        }
}

void DevazPreview::EquipGun(int id) {
    timerFire = 0;
    isReadyAttack = false;
    isUsingMeleeWeapon = false;
    // Choosing a gun drops the grenade, as does choosing a melee weapon. To show a gun and a
    // grenade together, call EquipGrenade after EquipGun.
    grenade_ = {};
    BaseGunPreview* g = nullptr;
    // A cached handle can come back empty when its object is gone; the preview is then built again
    // and the map entry overwritten.
    if (auto it = guns_.find(id); it != guns_.end()) g = it->second.Get();
    if (g == nullptr) {
        engine::GameObject* go = MakeItem(StaticValue::FormatPath(kGunPreviewFormat, id), id, equipGunBoneName);
        g = go ? go->GetComponent<BaseGunPreview>() : nullptr;
        // A template without the expected component is destroyed rather than left under the
        // soldier. The handle then becomes empty, and Update simply has no gun to fire.
        if (go != nullptr && g == nullptr) {
            engine::Log::Error("Gun preview " + std::to_string(id) + " has no preview gun");
            engine::Destroy(go);
        }
        if (g != nullptr) guns_[id] = engine::Handle<BaseGunPreview>(g);
    }
    gun_ = engine::Handle<BaseGunPreview>(g);
    ShowGun(true);
    ShowMelee(false);
    if (engine::SkeletonAnimation* sk = skeleton(); sk != nullptr && sk->valid() && g != nullptr)
        sk->state().SetAnimation(0, g->gunType == GunType::Pistol ? "idlePistol" : idle, true);
    ScheduleReady(kReadyDelay);
}

void DevazPreview::EquipGrenade(int id) {
    timerThrow = kThrowTimerStart;
    // Throws run only outside melee mode, so choosing a grenade leaves it. The gun and its ready
    // state stay as they were.
    isUsingMeleeWeapon = false;
    BaseGrenadePreview* g = nullptr;
    if (auto it = grenades_.find(id); it != grenades_.end()) g = it->second.Get();
    if (g == nullptr) {
        engine::GameObject* go = MakeItem(StaticValue::FormatPath(kGrenadePreviewFormat, id), id, {});
        g = go ? go->GetComponent<BaseGrenadePreview>() : nullptr;
        if (go != nullptr && g == nullptr) {
            engine::Log::Error("Grenade preview " + std::to_string(id) + " has no preview grenade");
            engine::Destroy(go);
        }
        // The first preview of an id is the pattern of its throws: it stays hidden in hand.
        if (go != nullptr && g != nullptr) go->SetActive(false);
        if (g != nullptr) grenades_[id] = engine::Handle<BaseGrenadePreview>(g);
    }
    grenade_ = engine::Handle<BaseGrenadePreview>(g);
}

void DevazPreview::EquipMeleeWeapon(int id) {
    isReadyAttack = false;
    isUsingMeleeWeapon = true;
    grenade_ = {};
    BaseMeleeWeaponPreview* m = nullptr;
    if (auto it = melees_.find(id); it != melees_.end()) m = it->second.Get();
    if (m == nullptr) {
        engine::GameObject* go =
            MakeItem(StaticValue::FormatPath(kMeleePreviewFormat, id), id, equipMeleeWeaponBoneName);
        m = go ? go->GetComponent<BaseMeleeWeaponPreview>() : nullptr;
        if (go != nullptr && m == nullptr) {
            engine::Log::Error("Melee weapon preview " + std::to_string(id) + " has no preview melee weapon");
            engine::Destroy(go);
        }
        if (m != nullptr) {
            // Only a newly built weapon is bound to the wind bone; one taken from the cache keeps
            // the follower it got the first time.
            m->InitEffect(skeleton(), effectWindBoneName);
            melees_[id] = engine::Handle<BaseMeleeWeaponPreview>(m);
        }
    }
    melee_ = engine::Handle<BaseMeleeWeaponPreview>(m);
    // Both kinds are hidden here, the melee weapon included: ReadyAttack shows it when the delay
    // ends. EquipGun differs in showing its gun at once and delaying only the shots.
    ShowGun(false);
    ShowMelee(false);
    ScheduleReady(kReadyDelay);
}

void DevazPreview::ReadyAttack() {
    if (isUsingMeleeWeapon) {
        ShowMelee(true);
    } else {
        ShowGun(true);
    }
    isReadyAttack = true;
}

void DevazPreview::Update() {
    const float dt = engine::Time::deltaTime();
    engine::SkeletonAnimation* sk = skeleton();
    const bool animated = sk != nullptr && sk->valid();
    if (isUsingMeleeWeapon) {
        BaseMeleeWeaponPreview* m = melee_.Get();
        // A swing needs both the period to have passed and the previous swing to have ended, so
        // the longer one sets the pace: a 0.4 s period with a 0.6 s animation swings about every
        // 0.6 s.
        if (m != nullptr && isReadyAttack && !flagMeleeAttack && !flagThrowGrenade &&
            engine::Time::time() - lastTimeMeleeAttack > m->SwingPeriod()) {
            lastTimeMeleeAttack = engine::Time::time();
            flagMeleeAttack = true;
            // Types other than Pan and Guitar use the knife animation. The chosen name is kept
            // because OnComplete compares against it to recognise the end of this swing.
            meleeAttack = m->type == MeleeWeaponType::Pan ? pan : m->type == MeleeWeaponType::Guitar ? guitar : knife;
            m->ActiveEffect(true);
            if (animated)
                sk->state().SetAnimation(kActionTrack, meleeAttack, false);
            else
                flagMeleeAttack = false;
        }
    } else if (BaseGunPreview* g = gun_.Get(); g != nullptr && isReadyAttack) {
        timerFire += dt;
        // A continuous gun's effect comes on as soon as the soldier is ready.
        if (BaseBulletPreview* fx = g->Effect(); fx != nullptr && !fx->InFlight()) timerFire = g->ShotPeriod();
        // The remainder is dropped at each shot. With a 0.25 s period and 0.1 s frames the timer
        // reads 0.1, 0.2, 0.3 and fires on the third frame, so shots come 0.3 s apart.
        if (timerFire >= g->ShotPeriod()) {
            timerFire = 0;
            if (animated) {
                sk->state().SetAnimation(kActionTrack, g->gunType == GunType::Pistol ? shootPistol : shoot, false);
                // The queued empty animation fades the shot out of the action track, so the idle
                // on track 0 shows fully again.
                sk->state().AddEmptyAnimation(kActionTrack, kShootMix, kShootMixDelay);
            }
            g->Fire();
        }
    }
    if (grenade_.Get() != nullptr && !isUsingMeleeWeapon) {
        timerThrow += dt;
        if (timerThrow >= kThrowPeriod) {
            // The timer restarts when the throw begins, not when it ends, so the throw animation's
            // length does not add to the period.
            timerThrow = 0;
            ShowGun(false);
            isReadyAttack = false;
            flagThrowGrenade = true;
            // With a skeleton the grenade leaves at the animation's event and the flag is cleared
            // at its completion; otherwise both happen here at once.
            if (animated) {
                sk->state().SetAnimation(kActionTrack, throwGrenade, false);
            } else {
                LaunchGrenade();
                flagThrowGrenade = false;
                ScheduleReady(kReadyAfterThrow);
            }
        }
    }
}

// The equipped grenade only supplies the kind and the id; what flies is a pooled object. If
// another weapon was equipped during the throw, the pattern is gone and the event launches
// nothing.
void DevazPreview::LaunchGrenade() {
    BaseGrenadePreview* pattern = grenade_.Get();
    PoolingPreviewController* pools = PoolingPreviewController::Of(*gameObject()->scene());
    if (pattern == nullptr || pools == nullptr) return;
    BaseGrenadePreview* g = pools->TakeGrenade(
        pattern->IsTet(), StaticValue::FormatPath(kGrenadePreviewFormat, pattern->id));
    if (g == nullptr) return;
    engine::GameObject* point = gameObject()->FindDescendant(throwGrenadePointName);
    engine::Vector2 from = point ? point->transform().position() : transform().position();
    // Varies the strength but not the angle: a direction of (0.7, 0.7) becomes anything from (1.4,
    // 1.4) to (1.75, 1.75).
    float factor = engine::Random::Cosmetic().Range(kThrowFactorMin, kThrowFactorMax);
    g->Active(from, throwGrenadeDirection * factor, gameObject());
    ++grenadesThrown;
}

void DevazPreview::OnEvent(engine::TrackEntry& entry, const engine::EventData& e) {
    // The animation is checked as well as the event, so an event of the same name in another
    // animation does not launch a grenade.
    if (e.name == eventThrowGrenade && entry.animationName() == throwGrenade) LaunchGrenade();
}

void DevazPreview::OnComplete(engine::TrackEntry& entry) {
    const std::string& name = entry.animationName();
    // The listener hears the whole animation state, so an entry counts only when its name matches
    // an action whose flag is set. The gun comes back one second after the throw ends, not after
    // the grenade leaves.
    if (name == throwGrenade && flagThrowGrenade) {
        flagThrowGrenade = false;
        ScheduleReady(kReadyAfterThrow);
    } else if (flagMeleeAttack && name == meleeAttack) {
        flagMeleeAttack = false;
        if (BaseMeleeWeaponPreview* m = melee_.Get()) m->ActiveEffect(false);
    }
}

}  // namespace game
