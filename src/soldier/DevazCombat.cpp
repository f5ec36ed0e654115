// The soldier's fighting: firing and melee, weapon switching and picked-up guns, grenades,
// taking hits, death, revive, kills, pickups and the end of the stage.
#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "profile/static/GameData.h"
#include "profile/static/GameResourcesUtils.h"
#include "soldier/BoosterRules.h"
#include "soldier/Devaz.h"
#include "soldier/DevazRun.h"
#include "soldier/DevazTracks.h"
#include "soldier/FireGate.h"
#include "units/CombatServices.h"
#include "units/CriticalHit.h"
#include "units/DamageNumber.h"
#include "units/UnitDieData.h"
#include "weapons/BaseGun.h"
#include "weapons/grenades/BaseGrenade.h"
#include "weapons/melee/BaseMeleeWeapon.h"

namespace game {

namespace {
using namespace devaz_tracks;
constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr float kTextSize = 3;
}  // namespace

// Gives null while the melee weapon is in hand, so callers use it both to reach the gun and to
// tell whether there is one.
BaseGun* Devaz::CurrentGun() const {
    if (!weapons.IsGunInHand()) return nullptr;
    engine::GameObject* g = weapons.Current();
    return g != nullptr ? g->GetComponent<BaseGun>() : nullptr;
}

// The gun builds its own attack from the soldier. With no gun in hand the record falls back to the
// plain damage statistic, without a critical roll and labelled as the normal gun.
AttackRecord Devaz::GetGunAttackData() {
    WeaponType type = weapons.IsGunInHand() ? weapons.CurrentType() : WeaponType::NormalGun;
    if (BaseGun* gun = CurrentGun()) return gun->MakeGunAttack(*this, type);
    return MakeAttack(this, stats.damage, 0.0f, false, type, -1);
}

BaseMeleeWeapon* Devaz::MeleeWeapon() const {
    engine::GameObject* g = weapons.meleeWeapon.Get();
    return g != nullptr ? g->GetComponent<BaseMeleeWeapon>() : nullptr;
}

// Each call makes a new critical roll, and HandleAnimationEvent calls it once per victim, so one
// swing can be critical for one enemy and ordinary for the next. Without a weapon or its
// statistics the critical bonus is 0.
AttackRecord Devaz::GetMeleeWeaponAttackData() {
    BaseMeleeWeapon* melee = MeleeWeapon();
    float bonus = melee != nullptr && melee->baseStats ? melee->baseStats->CriticalDamageBonus() : 0;
    CriticalRoll roll = CriticalHit::RollAttack(stats.damage, stats.criticalRate, bonus);
    return MakeAttack(this, roll.damage, 0.0f, roll.isCritical, WeaponType::MeleeWeapon, -1);
}

// Damage and radius come from the grenade's own statistics, not from the soldier's damage, so the
// damage booster has to be applied here separately. A grenade without statistics yields 0 for
// both, and a grenade is never critical.
AttackRecord Devaz::GetGrenadeAttackData(const BaseGrenade& grenade) {
    float damage = grenade.baseStats ? grenade.baseStats->Damage() : 0;
    if (isDamageBuffed) damage *= BoosterRules::kGrenadeDamageWhenBuffed;
    float radius = grenade.baseStats ? grenade.baseStats->Radius() : 0;
    return MakeAttack(this, damage, radius, false, WeaponType::Grenade, -1);
}

void Devaz::SetFiring(bool held) {
    isFiring = held;
    // Letting go while standing returns the body track to the idle pose; in other states the body
    // animation is left alone.
    if (!held && state == PlayerState::Idle) PlayIdle();
}

// One firing attempt, which gives up early when attacks are disabled or a throw or swing is still
// running. It may first change to the melee weapon, then checks the rate of the weapon now in
// hand, and only then starts a swing or fires the gun.
void Devaz::Attack() {
    if (!enableAttack || flagThrowGrenade || flagMeleeAttack) return;
    // Auto-fire works only for the normal gun, by setting the same flag the fire button sets. The
    // flag stays set afterwards, which is why OnToggleAutoFire and TrySwitchGun clear it.
    if (isAutoFire && weapons.CurrentType() == WeaponType::NormalGun) isFiring = true;
    if (!isFiring) return;
    double now = engine::Time::time();
    // An enemy within reach takes the knife instead of a bullet.
    std::erase_if(nearbyEnemies, [](const engine::Handle<BaseUnit>& h) { return !h || h->isDead; });
    // Dead and vanished enemies have just been dropped from the list, so a non-empty list means a
    // living target. With meleeAttackRate at 1, an enemy in reach 0.6 s after the last swing is
    // still shot at.
    if (!nearbyEnemies.empty() && weapons.meleeWeapon && now - lastTimeMeleeAttack > meleeAttackRate) {
        SwitchWeapon(WeaponType::MeleeWeapon);
        StopLooking();
    }
    // Read after the possible switch above, because swings and shots keep separate timestamps: a
    // recent bullet doesn't delay the knife, nor a recent swing the next bullet.
    bool melee = weapons.CurrentType() == WeaponType::MeleeWeapon;
    if (!FireGate::IsReady(now, melee ? lastTimeMeleeAttack : lastTimeShoot, stats.AttackRate())) return;
    engine::SkeletonAnimation* sk = Skeleton();
    bool anim = sk != nullptr && sk->valid();
    if (melee) {
        if (!flagMeleeAttack) {
            // Blocks further attacks until HandleAnimationCompleted clears it. The damage isn't
            // dealt here but on the melee event inside the swing animation.
            flagMeleeAttack = true;
            BaseMeleeWeapon* weapon = MeleeWeapon();
            MeleeWeaponType kind = weapon != nullptr ? weapon->type : MeleeWeaponType::Knife;
            const std::string& swing = kind == MeleeWeaponType::Pan ? pan : kind == MeleeWeaponType::Guitar ? guitar : knife;
            if (anim)
                sk->state().SetAnimation(kTrackAction, swing, false);
            else
                meleeWeaponVictims = nearbyEnemies;
        }
        lastTimeMeleeAttack = now;
        return;
    }
    BaseGun* gun = CurrentGun();
    if (gun == nullptr) return;
    if (anim) {
        // Standing still, the shot replaces the body animation and idle is queued behind it. In
        // any other state it plays on the action track, which then fades out to empty, so the legs
        // keep running or jumping underneath.
        int track = state == PlayerState::Idle ? kTrackBody : kTrackAction;
        sk->state().SetAnimation(track, shoot_, false);
        if (track == kTrackBody)
            sk->state().AddAnimation(kTrackBody, idle_, true, 0.1f);
        else
            sk->state().AddEmptyAnimation(track, 0.5f, 0.1f);
    }
    lastTimeShoot = now;
    ++shotsFired;
    gun->Attack(GetGunAttackData());
    // The ammo is read after gun->Attack, so the text shows what is left once this shot has been
    // handled.
    if (weapons.CurrentType() != WeaponType::NormalGun) DevazRun::Current().UpdateGunTypeText(false, gun->ammo);
}

// Every weapon change passes through here, so that flags, animation names, ammo text and
// statistics stay in step. When the slots refuse the switch, nothing is touched.
void Devaz::SwitchWeapon(WeaponType type) {
    if (!weapons.Switch(type)) return;
    // The animation callbacks act only while these flags are set, so events still arriving from a
    // swing or throw begun with the previous weapon are ignored.
    flagMeleeAttack = false;
    flagThrowGrenade = false;
    // For the melee weapon there is no gun, so the idle, shoot and aim names of the last gun are
    // kept.
    if (BaseGun* gun = CurrentGun()) {
        DevazRun::Current().UpdateGunTypeText(weapons.CurrentType() == WeaponType::NormalGun, gun->ammo);
        bool pistol = gun->gunType == GunType::Pistol;
        idle_ = pistol ? idlePistol : idleRifle;
        shoot_ = pistol ? shootPistol : shootRifle;
        aim_ = pistol ? aimPistol : aimRifle;
    }
    // Must follow the switch, since the statistics are worked out for the weapon now in hand.
    ReloadStats();
}

// From the normal gun it goes to whichever slot SwitchButtonTarget offers, or stays if that is
// None; from another gun it goes back to the normal one. With the melee weapon in hand the weapon
// doesn't change.
void Devaz::TrySwitchGun() {
    if (weapons.CurrentType() == WeaponType::NormalGun) {
        WeaponType next = weapons.SwitchButtonTarget();
        if (next != WeaponType::None) {
            // Stops held fire or auto-fire from carrying over and spending the other gun's ammo;
            // the fire button must be pressed again.
            isFiring = false;
            SwitchWeapon(next);
        }
    } else if (weapons.IsGunInHand()) {
        SwitchWeapon(WeaponType::NormalGun);
    }
    DevazRun::Current().PlaySound(soundChangeWeapon);
}

void Devaz::OnToggleAutoFire() {
    isAutoFire = !isAutoFire;
    if (!isAutoFire) isFiring = false;
    GameData::Instance().isAutoFire = isAutoFire;  // remembered for the next run
    DevazRun::Current().ToggleAutoFireButton(isAutoFire);
}

void Devaz::OnSpecialGunOutOfAmmo() {
    // An empty picked-up gun is given up for good, while the special gun keeps its slot and is
    // only put away.
    switch (weapons.CurrentType()) {
        case WeaponType::DropGun:
            UnequipGunDrop();
            break;
        case WeaponType::SpecialGun:
            SwitchWeapon(WeaponType::NormalGun);
            break;
        default:
            engine::Log::Info("Current weapon is NORMAL GUN");
            break;
    }
}

// Picking up the gun already held in the drop slot only refills it. Another gun is mounted first
// and the old one destroyed afterwards, so a failed mount leaves the current drop gun in place.
void Devaz::GetGunDrop(int gunId) {
    if (!DevazRun::Current().IsKnownGun(gunId)) {
        engine::Log::Warning("Invalid gun id=" + std::to_string(gunId));
        return;
    }
    BaseGun* held = nullptr;
    if (engine::GameObject* d = weapons.dropGun.Get()) held = d->GetComponent<BaseGun>();
    if (held != nullptr && held->id == gunId) {
        held->SetAmmo(held->FullAmmo());
    } else {
        engine::GameObject* g = MountWeapon(GameResourcesUtils::GetGunPrefab(gunId), equipGunBoneName);
        if (g == nullptr) return;
        WeaponSlots::Ref old = weapons.ReplaceDropGun(WeaponSlots::Ref(g));
        if (engine::GameObject* o = old.Get()) engine::Destroy(o);
        if (auto* gun = g->GetComponent<BaseGun>()) {
            gun->Init(1);
            gun->SetAmmo(gun->FullAmmo());
        }
        g->SetActive(false);
        SwitchWeapon(WeaponType::DropGun);
    }
    DevazRun::Current().EnableSwitchGun(true);
}

void Devaz::UnequipGunDrop() {
    weapons.UnequipDropGun();
    // The switch button stays on if a special gun remains, as there is then still something to
    // switch to.
    if (!weapons.HasSpecialGun()) DevazRun::Current().EnableSwitchGun(false);
    SwitchWeapon(WeaponType::NormalGun);
    ReloadStats();
}

void Devaz::AddNearbyEnemy(BaseUnit* enemy) {
    if (enemy == nullptr) return;
    engine::Handle<BaseUnit> h(enemy);
    if (std::find(nearbyEnemies.begin(), nearbyEnemies.end(), h) == nearbyEnemies.end()) nearbyEnemies.push_back(h);
}

void Devaz::RemoveNearbyEnemy(BaseUnit* enemy) {
    std::erase(nearbyEnemies, engine::Handle<BaseUnit>(enemy));
}

// Grenades.

void Devaz::TryThrowGrenade() {
    // Refuses during the cooldown, with none left, during a throw already running, or when dead.
    // The count isn't lowered here: ReleaseGrenade does that when the animation reaches its throw
    // event.
    if (isCooldownGrenade || numberOfGrenade <= 0 || flagThrowGrenade || isDead) return;
    flagThrowGrenade = true;
    flagMeleeAttack = false;
    if (auto* sk = Skeleton(); sk != nullptr && sk->valid()) {
        if (engine::TrackEntry* e = sk->state().SetAnimation(kTrackAction, throwGrenade, false)) e->timeScale = 1.5f;
    }
    PostEvent<EventID::UseGrenade>(this);
    DevazRun::Current().PlaySound("sfx_throw_grenade");
}

void Devaz::ReleaseGrenade() {
    engine::Vector2 from = throwPoint_ ? throwPoint_->transform().position() : transform().position();
    float x = throwGrenadeDirection.x * throwForceValue;
    // With the default direction (0.7, 0.7) and force 6 the impulse is (4.2, 4.2) facing right and
    // (-4.2, 4.2) facing left.
    engine::Vector2 impulse{IsFacingRight() ? x : -x, throwGrenadeDirection.y * throwForceValue};
    if (BaseGrenade* grenade = BaseGrenade::Create(GameResourcesUtils::GetGrenadePrefab(grenadeId))) {
        grenade->Init(grenadeLevel);
        grenade->Active(GetGrenadeAttackData(*grenade), from, impulse, DevazRun::Current().GrenadeGroup());
    }
    DevazRun::Current().ConsumeGrenade(grenadeId);
    --numberOfGrenade;
    // The cooldown runs from the release, not from the button press. After the last grenade there
    // is nothing to wait for, so the button is switched off instead.
    if (numberOfGrenade > 0)
        StartCoroutine(CoroutineCooldownGrenade(grenadeCooldown), "CoroutineCooldownGrenade");
    else
        DevazRun::Current().ActiveButtonGrenade(false);
    DevazRun::Current().UpdateGrenadeText(numberOfGrenade);
}

engine::Coroutine Devaz::CoroutineCooldownGrenade(float cooldown) {
    isCooldownGrenade = true;
    float counter = 0;
    while (counter < cooldown) {
        co_await engine::NextFrame();
        counter += engine::Time::deltaTime();
        // The fill grows while the text counts down: 0.6 s into a 1.5 s cooldown gives a fill of
        // 0.4 and the text 0.9.
        float fill = cooldown > 0 ? std::clamp(counter / cooldown, 0.0f, 1.0f) : 1.0f;
        DevazRun::Current().SetCooldownButtonGrenade(fill,
                                                     engine::Format("{0:f1}", {std::max(0.0f, cooldown - counter)}));
    }
    isCooldownGrenade = false;
    DevazRun::Current().SetCooldownButtonGrenade(1, "");
}

// Animation callbacks.

void Devaz::OnAnimationEvent(engine::TrackEntry& /*entry*/, const engine::EventData& e) {
    HandleAnimationEvent(e.name);
}

void Devaz::HandleAnimationStart(const std::string& animation) {
    if ((animation == knife || animation == pan || animation == guitar) && flagMeleeAttack) {
        // The victims are fixed as the swing starts, so an enemy that steps in or out of reach
        // before the blade lands doesn't change who is struck.
        meleeWeaponVictims = nearbyEnemies;
        if (BaseMeleeWeapon* melee = MeleeWeapon()) {
            melee->PlaySoundAttack();
            melee->ActiveEffect(true);
        }
    }
}

void Devaz::HandleAnimationEvent(const std::string& eventName) {
    if (eventName == eventThrowGrenade && flagThrowGrenade) {
        ReleaseGrenade();
    } else if (eventName == eventMeleeAttack && flagMeleeAttack) {
        // Iterates over a copy, because damage can set off deaths and other reactions while the
        // loop runs. Each handle is checked again, as an enemy may have died or vanished since the
        // swing began.
        std::vector<engine::Handle<BaseUnit>> victims = meleeWeaponVictims;
        for (const auto& h : victims) {
            BaseUnit* u = h.Get();
            if (u == nullptr || u->isDead || !u->gameObject()->root()->CompareTag(StaticValue::TAG_ENEMY)) continue;
            AttackRecord r = GetMeleeWeaponAttackData();
            u->TakeDamage(*r);
        }
    }
}

// Ends whatever the finished animation belonged to. Each branch also asks for its flag or state,
// so a late completion from an interrupted action has no effect.
void Devaz::HandleAnimationCompleted(const std::string& animation) {
    engine::SkeletonAnimation* sk = Skeleton();
    if (animation == throwGrenade && flagThrowGrenade) {
        flagThrowGrenade = false;
        if (sk) sk->state().SetEmptyAnimation(kTrackAction, 0);
    } else if ((animation == knife || animation == pan || animation == guitar) && flagMeleeAttack) {
        flagMeleeAttack = false;
        if (sk) sk->state().SetEmptyAnimation(kTrackAction, 0);
        if (BaseMeleeWeapon* melee = MeleeWeapon()) melee->ActiveEffect(false);
        // Leaves the melee weapon for the one the slots name, which also reloads the statistics
        // for it.
        SwitchWeapon(weapons.AfterMeleeTarget());
    } else if (state == PlayerState::Die &&
               std::find(dieAnimationNames.begin(), dieAnimationNames.end(), animation) != dieAnimationNames.end()) {
        // A revive is offered once at most, and not in survival: a second death, with countRevive
        // already above 0, ends the game at once.
        if (DevazRun::Current().Mode() == GameMode::Survival || countRevive > 0) {
            PostEvent<EventID::GameEnd>(this, false);
            return;
        }
        // The share of the stage covered, for the revive offer: spawn at 10, end at 110 and death
        // at 60 give 0.5. It stays 0 when the span is missing or has no length, which also avoids
        // dividing by zero.
        float progress = 0;
        if (auto span = DevazRun::Current().SpawnAndEndX(); span && span->y != span->x)
            progress = std::clamp((lastDiePosition.x - span->x) / (span->y - span->x), 0.0f, 1.0f);
        if (!DevazRun::Current().OpenSaveMe(progress)) PostEvent<EventID::GameEnd>(this, false);
    } else if (animation == victory && flagAnimVictory) {
        // The victory animation loops and completes again and again; clearing the flag makes the
        // events below go out only once.
        flagAnimVictory = false;
        if (countRevive == 0) PostEvent<EventID::CompleteStageWithoutReviving>(this);
        DevazRun::Current().ShowLowHpOverlay(false);
        Invoke("GameEndVictory", kGameEndDelayAfterVictory, [this] { PostEvent<EventID::GameEnd>(this, true); });
    } else if (animation == fallBackward && isKnockBack) {
        StopMoving();
        if (auto* body = Rigid()) body->SetAngularDrag(0);
    }
}

// Damage, death, revive.

void Devaz::HoldImmortal(ImmortalSource source) {
    immortal.Hold(source);
    // isImmortal is always derived from the set of sources. If a revive and a won stage both hold
    // it, releasing the revive leaves it true.
    isImmortal = immortal.Any();
}

void Devaz::ReleaseImmortal(ImmortalSource source) {
    immortal.Release(source);
    isImmortal = immortal.Any();
}

void Devaz::ShowText(const std::string& text, engine::Color color) {
    CombatServices::Current().ShowText(text, BodyCenterPoint().position(), color, kTextSize);
}

void Devaz::PlayDamageFeedback() {
    // While the revive blink runs it owns the skeleton's colour, so the red tint is skipped.
    // Otherwise the tint lasts 0.1 s and keeps the current alpha.
    if (!isBlinkingEffect) {
        if (auto* sk = Skeleton()) {
            sk->SetColor({1, 0, 0, sk->color().a});
            Invoke("ResetHitColor", 0.1, [this] {
                if (auto* s = Skeleton()) s->SetColor({1, 1, 1, s->color().a});
            });
        }
    }
    DevazRun::Current().PlayHitFlash();
}

void Devaz::UpdateLowHpWarning() {
    bool low = HpPercent() < kLowHpFraction && !isDead;
    // Acts only when the state changes, so the sound plays once on falling below 20% and not on
    // each further hit. Exactly 20% doesn't count as low.
    if (low == isLowHpWarning) return;
    isLowHpWarning = low;
    if (low) DevazRun::Current().PlaySound(soundLowHp);
    DevazRun::Current().ShowLowHpOverlay(low);
}

void Devaz::UpdateHealthBar(bool /*isAutoHide*/) {
    if (auto* bar = HealthBar()) {
        engine::Vector2 s = bar->transform().localScale();
        bar->transform().SetLocalScale({healthBarSizeX * HpPercent(), s.y});
    }
    DevazRun::Current().UpdatePlayerHpBar(HpPercent());
}

void Devaz::TakeDamage(AttackData& attackData) {
    // A hit whose attacker is already dead is dropped without any text, whereas one stopped by
    // immortality shows BLOCK.
    if (isDead || attackData.IsAttackerDead()) return;
    if (isImmortal) {
        ShowText("BLOCK", kYellow);
        return;
    }
    ReceiveHit(attackData.damage, true);
}

void Devaz::TakeDamage(float damage) {
    if (isDead) return;
    if (isImmortal) {
        ShowText("BLOCK", kYellow);
        return;
    }
    ReceiveHit(damage, false);
}

void Devaz::ReceiveHit(float damage, bool lowHpWarning) {
    PlayDamageFeedback();
    ShowTextDamageTaken(damage);
    float before = stats.hp;
    stats.AdjustStats(-damage, StatsType::Hp);
    // Counts the hit points really lost, by comparing before and after, rather than the damage
    // asked for.
    damageTaken += before - stats.hp;
    UpdateHealthBar(false);
    if (lowHpWarning) UpdateLowHpWarning();
    if (stats.hp <= 0) Die();
}

void Devaz::Die() {
    if (isDead) return;
    // Runs first, after the guard that lets a death happen only once. The position is stored
    // afterwards because both the revive and the progress shown with its offer need it.
    BaseUnit::Die();
    isFiring = false;
    DevazRun::Current().ShowSlowMotion(kDeathSlowMotion);
    DevazRun::Current().SetPaused(true);
    DevazRun::Current().SetActiveAllUnits(false);
    lastDiePosition = transform().position();
    SwitchState(PlayerState::Die);
    PostEvent<EventID::PlayerDie>(this);
}

// Returns the soldier to a fresh state: modifiers, immortality sources, action flags and the combo
// are all dropped. It also clears the animation tracks, so the caller has to start a pose again,
// as Revive does with PlayIdle.
void Devaz::Renew() {
    BaseUnit::Renew();
    isRenew = true;
    damageTaken = 0;
    listModifier_.clear();
    immortal.Clear();
    isImmortal = false;
    flagJump = flagLookDown = flagLookUp = flagSpawnCrossBullet = false;
    flagMeleeAttack = flagThrowGrenade = false;
    combo.Reset();
    isLowHpWarning = false;
    DevazRun::Current().ShowLowHpOverlay(false);
    ActiveHealthBar(true);
    UpdateHealthBar(false);
    if (auto* sk = Skeleton(); sk != nullptr && sk->valid()) sk->state().ClearTracks();
    state = PlayerState::Idle;
}

void Devaz::Revive(float hpPercent, engine::Vector2 position) {
    Renew();
    SwitchState(PlayerState::Idle);
    PlayIdle();
    // Without this, the switch to the normal gun would be refused if it was already in hand, and
    // SwitchWeapon would return before reloading the statistics.
    weapons.ForgetCurrent();
    SwitchWeapon(WeaponType::NormalGun);  // reloads the statistics and fills the hit points
    // Has to come after the weapon switch, which refills the hit points. With 1000 maximum and a
    // share of 0.5 he restarts at 500.
    stats.SetStats(stats.maxHp * hpPercent, StatsType::Hp);
    UpdateHealthBar(false);
    UpdateLowHpWarning();
    transform().SetPosition(position);
    transform().SetLocalZ(0);
    isFiring = false;
    if (auto* box = colliderBody_.Get()) {
        box->SetEnabled(false);
        box->SetEnabled(true);
    }
    ShowText(engine::Format("+{0}% HP", {static_cast<int>(std::lround(hpPercent * 100))}), kGreen);
    DevazRun::Current().SetPaused(false);
    DevazRun::Current().PlaySound(soundRevive);
    // Ends a blink left from an earlier revive, so that two never run side by side.
    StopCoroutine("CoroutineImmortal");
    StartCoroutine(CoroutineImmortal(GetReviveImmortalDuration()), "CoroutineImmortal");
}

void Devaz::OnReviveByGem() {
    // Counted before the revive; it rules out a second offer and the event for finishing without
    // reviving.
    ++countRevive;
    Revive(kReviveByGemHp, lastDiePosition);
    DevazRun::Current().ResetCameraToPlayer(gameObject());
}

void Devaz::OnReviveByAds() {
    ++countRevive;
    Revive(kReviveByAdsHp, lastDiePosition);
    DevazRun::Current().ResetCameraToPlayer(gameObject());
}

// The blink after a revive. It holds one immortality source of its own, so a shield or the won
// stage keeps the soldier immortal after it ends.
engine::Coroutine Devaz::CoroutineImmortal(float duration) {
    HoldImmortal(ImmortalSource::Revive);
    isBlinkingEffect = true;
    float timer = 0;
    // Time advances in steps of 0.2 s, so the end is rounded up: a duration of 0.5 takes three
    // steps, 0.6 s. Each step flips the alpha between 1 and 0.5.
    while (timer < duration) {
        co_await engine::Wait(kBlinkStep);
        timer += kBlinkStep;
        if (auto* sk = Skeleton()) sk->SetAlpha(sk->color().a != 1 ? 1.0f : 0.5f);
    }
    ReleaseImmortal(ImmortalSource::Revive);
    isBlinkingEffect = false;
    if (auto* sk = Skeleton()) sk->SetColor(engine::Color::White());
}

void Devaz::RestoreHP(float value, bool isFromItemDrop) {
    // A pickup ignores value and restores half of what is missing, but at least 500. At 400 of
    // 2000 that is 800; at 1800 it is 500, capped to 2000, though the text is still built from the
    // 500.
    float amount = isFromItemDrop ? std::max((stats.maxHp - stats.hp) * 0.5f, kMinHealthPickup) : value;
    stats.SetStats(std::min(stats.hp + amount, stats.maxHp), StatsType::Hp);
    UpdateHealthBar(false);
    UpdateLowHpWarning();
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    ShowText("+" + std::to_string(DamageNumber::Value(amount)) + " HP", kGreen);
#pragma GCC diagnostic pop
    DevazRun::Current().PlaySound(soundRevive);
}

void Devaz::RestoreFullHp() {
    RestoreHP(stats.maxHp - stats.hp, false);
}

void Devaz::GetStun(float duration) {
    isStun = true;
    StopMoving();
    if (auto* body = Rigid()) {
        body->SetAngularDrag(0);
        body->SetVelocity({});
    }
    // Lifts the stun and gives back the angular drag that was set to 0 above.
    Invoke("EndStun", duration, [this] {
        isStun = false;
        if (auto* body = Rigid()) body->SetAngularDrag(0.05f);
    });
}

void Devaz::FallBackward(float duration) {
    isKnockBack = true;
    engine::Rigidbody2D* body = Rigid();
    if (body != nullptr) {
        // Leaves only the rotation frozen, so the impulse can push him along x, away from the side
        // he faces.
        body->SetConstraints(engine::kFreezeRotation);
        body->AddForce({IsFacingRight() ? -fallForceValue : fallForceValue, 0}, engine::ForceMode2D::Impulse);
    }
    if (auto* sk = Skeleton(); sk != nullptr && sk->valid()) sk->state().SetAnimation(kTrackBody, fallBackward, false);
    engine::GameObject* gun = weapons.Current();
    // Only a gun is hidden during the fall; the timer below shows the current weapon again.
    if (gun != nullptr && weapons.IsGunInHand()) gun->SetActive(false);
    Invoke("EndKnockBack", duration, [this] {
        isKnockBack = false;
        PlayIdle();
        if (auto* b = Rigid()) b->SetAngularDrag(0.05f);
        if (engine::GameObject* g = weapons.Current()) g->SetActive(true);
    });
}

// Kills, pickups, the end of the stage.

void Devaz::OnKillUnit(const UnitDieData& data) {
    BaseUnit* unit = data.Unit();
    bool boss = unit != nullptr && unit->id >= StaticValue::ID_BOSS_MEGATRON;
    // A kill without attack data counts as made by no weapon, so it can still add to the combo but
    // not to a weapon's own events.
    WeaponType weapon = data.attackData ? data.attackData->weapon : WeaponType::None;
    KillOutcome k = combo.OnKill(boss, weapon);
    if (!k.counted) return;
    PostEvent<EventID::GetComboKill>(this, k.combo);
    if (k.bySpecialGun) {
        PostEvent<EventID::GetComboKillBySpecialGun>(this, k.specialCombo);
        PostEvent<EventID::KillEnemyBySpecialGun>(this);
    }
    if (k.byMelee) PostEvent<EventID::KillEnemyByKnife>(this);
    if (k.byGrenade) {
        DevazRun::Current().PlaySound(soundGrenadeKill);
        PostEvent<EventID::KillEnemyByGrenade>(this);
    }
}

void Devaz::OnGetItemDrop(ItemDropType type, float value) {
    switch (type) {
        case ItemDropType::Health:
            RestoreHP(value, true);
            break;
        case ItemDropType::Ammo:
            break;
        case ItemDropType::Coin:
            ShowText(engine::Format("+{0}", {value}), kYellow);
            break;
        default: {
            // Gun drops are mapped by position: the type two after GunSpread asks for gun id
            // GUN_ID_SPREAD + 2. The item types and gun ids must therefore keep the same order;
            // other types only play the sound.
            int offset = static_cast<int>(type) - static_cast<int>(ItemDropType::GunSpread);
            if (offset >= 0 && offset <= 8) PostEvent<EventID::GetGunDrop>(this, StaticValue::GUN_ID_SPREAD + offset);
            break;
        }
    }
    DevazRun::Current().PlaySound(soundGetItemDrop);
}

void Devaz::OnFinishStage(float delayEndGame) {
    // Taken at once and not with the pose, so nothing can kill him during the delay.
    HoldImmortal(ImmortalSource::StageWon);
    Invoke("VictoryPose", delayEndGame, [this] {
        DevazRun::Current().PlaySound("sfx_voice_victory");
        if (auto* sk = Skeleton(); sk != nullptr && sk->valid()) {
            sk->state().ClearTracks();
            sk->state().SetAnimation(kTrackBody, victory, true);
        }
        flagAnimVictory = true;
        isFiring = false;
        StopMoving();
        // Stops his per-frame update, so input and movement no longer replace the victory pose.
        SetEnabled(false);
    });
}

}  // namespace game
