/*
 * Lays a skill tree over the base soldier. Awake creates the tree, and SkillValue then answers
 * either a number or nothing; the overrides for attacks, stats, hits, healing and stage end run
 * the base version and change it when a number is there. The active skills start from events
 * registered in Start: a handler checks the skill's value and its ready flag, clears the flag, and
 * starts one coroutine for the effect and another for the cooldown, which sets the flag again.
 * Hits, shield and rage meet in shared state: the immortality sources, isReflect and the stat
 * modifiers.
 */
#include "soldier/Devaz_0.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "foundation/EventDispatcherExtension.h"
#include "soldier/DevazRun.h"
#include "soldier/skills/SkillRules.h"
#include "units/CombatServices.h"
#include "weapons/ProjectilePools.h"
#include "weapons/bombs/FallingBomb.h"

namespace game {

namespace {
constexpr engine::Color kBlockYellow{1, 0.92f, 0.016f, 1};
constexpr engine::Color kEvadeGrey{0.5f, 0.5f, 0.5f, 1};
}  // namespace

void Devaz_0::RegisterComponents() {
    engine::ComponentRegistry::Register<Devaz_0>("Devaz_0");
    // The tree's components must be registered too, since Awake looks for a SkillTreeDevaz_0 on
    // the object made from skillTreePrefab.
    SkillTreeDevaz_0::RegisterComponents();
}

void Devaz_0::Configure(const engine::Json& fields) {
    Devaz::Configure(fields);
    // Each read passes the member's present value as the fallback, so the defaults belong in the
    // member declarations.
    skillTreePrefab = engine::Read<std::string>(fields, "skillTreePrefab", skillTreePrefab);
    bombPrefab = engine::Read<std::string>(fields, "bombPrefab", bombPrefab);
    effectRageName = engine::Read<std::string>(fields, "effectRage", effectRageName);
    effectImmortalName = engine::Read<std::string>(fields, "effectImmortal", effectImmortalName);
    rage = engine::Read<std::string>(fields, "rage", rage);
    skinDefault = engine::Read<std::string>(fields, "skinDefault", skinDefault);
    skinRage = engine::Read<std::string>(fields, "skinRage", skinRage);
    bombInterval = engine::ReadAmount(fields, "bombInterval", bombInterval);
}

// At creation: the effects, and the skill tree read from the player's skills.
void Devaz_0::Awake() {
    Devaz::Awake();
    engine::GameObject* go = gameObject();
    effectRage_ = engine::Handle<engine::GameObject>(go->FindDescendant(effectRageName));
    effectImmortal_ = engine::Handle<engine::GameObject>(go->FindDescendant(effectImmortalName));
    // Both effects start hidden; the shield and rage coroutines show them for as long as they act.
    ShowEffect(effectRage_, false);
    ShowEffect(effectImmortal_, false);
    engine::GameObject* treeObject = engine::Templates::Instantiate(skillTreePrefab, go);
    SkillTreeDevaz_0* tree = treeObject != nullptr ? treeObject->GetComponent<SkillTreeDevaz_0>() : nullptr;
    // Without a tree the handle stays empty, SkillValue answers nothing, and the overrides fall
    // back to the base soldier's behaviour.
    if (tree == nullptr) {
        engine::Log::Error("Soldier " + go->name() + ": skillTreePrefab \"" + skillTreePrefab +
                           "\" has no SkillTreeDevaz_0: he plays without skills");
        DevazRun::Current().ShowSkillButton(false);
        return;
    }
    skillTree_ = engine::Handle<SkillTreeDevaz_0>(tree);
    tree->Init(id);
}

void Devaz_0::Start() {
    Devaz::Start();
    // The HUD may have been built after him.
    ShowSkillButton();
    // The button is refreshed on each Start, but the listeners are registered once; a second
    // registration would run every handler twice for one event.
    if (skillListeners_) return;
    skillListeners_ = true;
    RegisterListener<EventID::DevazActiveSkill>(this, [this] { OnActiveSkill(); });
    RegisterListener<EventID::ActiveReflectShield>(this, [this] { OnActiveReflectShield(); });
    RegisterListener<EventID::ActiveBomb>(this, [this] { OnActiveBomb(); });
    RegisterListener<EventID::ActiveRage>(this, [this] { OnActiveRage(); });
}

// Brings the HUD button in line with the tree and the ready flags. It never disables the button:
// while a skill cools down, that is left to CoroutineCooldownSkill.
void Devaz_0::ShowSkillButton() {
    SkillTreeDevaz_0* tree = Skills();
    SkillButton button = tree != nullptr ? tree->Button() : SkillButton{};
    DevazRun& run = DevazRun::Current();
    if (!button.shown) {
        run.ShowSkillButton(false);
        return;
    }
    run.SetSkillIcon(button.skillId);
    run.ShowSkillButton(true);
    // A skill without a value does not count against readiness. With a bomb value alone,
    // isReadyBomb decides and the reflect and rage flags are ignored.
    const bool ready = (!SkillValue(DevazSkill::CreateReflectShield) || isReadyReflect) &&
                       (!SkillValue(DevazSkill::ActiveBomb) || isReadyBomb) &&
                       (!SkillValue(DevazSkill::Rage) || isReadyRage);
    if (ready) run.EnableSkill(true);
}

bool Devaz_0::ActiveSkillReady() const {
    SkillTreeDevaz_0* tree = Skills();
    // An active skill that does not act is never ready, whatever the flags say.
    if (tree == nullptr || tree->activeSkill == nullptr || !tree->activeSkill->acts) return false;
    if (tree->activeSkill == tree->Get(DevazSkill::CreateReflectShield)) return isReadyReflect;
    if (tree->activeSkill == tree->Get(DevazSkill::ActiveBomb)) return isReadyBomb;
    if (tree->activeSkill == tree->Get(DevazSkill::Rage)) return isReadyRage;
    return false;
}

// The single way to the skill numbers in this class. An empty result means no bonus, and callers
// must test it before dereferencing.
std::optional<float> Devaz_0::SkillValue(DevazSkill skill) const {
    SkillTreeDevaz_0* tree = Skills();
    return tree != nullptr ? tree->Value(skill) : std::nullopt;
}

void Devaz_0::ShowEffect(engine::Handle<engine::GameObject>& effect, bool shown) {
    if (engine::GameObject* e = effect.Get()) e->SetActive(shown);
}

// Attack records.

AttackRecord Devaz_0::GetGunAttackData() {
    AttackRecord r = Devaz::GetGunAttackData();
    if (r->weapon == WeaponType::NormalGun) {
        if (auto v = SkillValue(DevazSkill::IncreaseNormalGunDamage)) r->damage = SkillRules::Raised(r->damage, *v);
    } else if (r->weapon == WeaponType::SpecialGun) {
        if (auto v = SkillValue(DevazSkill::IncreaseSpecialGunDamage)) r->damage = SkillRules::Raised(r->damage, *v);
    }
    // Added whatever the weapon type, unlike the two damage bonuses above, which depend on the gun
    // in use.
    if (auto v = SkillValue(DevazSkill::IncreaseDamageUnitMuchHP))
        r->debuffs.emplace_back(DebuffType::TakeMoreDamageWhenHighHP, 0.0f, *v);
    return r;
}

AttackRecord Devaz_0::GetMeleeWeaponAttackData() {
    AttackRecord r = Devaz::GetMeleeWeaponAttackData();
    if (auto v = SkillValue(DevazSkill::IncreaseMeleeWeaponDamage)) r->damage = SkillRules::Raised(r->damage, *v);
    return r;
}

AttackRecord Devaz_0::GetGrenadeAttackData(const BaseGrenade& grenade) {
    AttackRecord r = Devaz::GetGrenadeAttackData(grenade);
    if (auto v = SkillValue(DevazSkill::GrenadeStun)) r->debuffs.emplace_back(DebuffType::Stun, *v, 0.0f);
    return r;
}

float Devaz_0::GetReviveImmortalDuration() const {
    // The skill's number replaces the base duration rather than adding to it, and a negative one
    // counts as zero.
    if (auto v = SkillValue(DevazSkill::IncreaseImmortalDuration)) return std::max(0.0f, *v);
    return Devaz::GetReviveImmortalDuration();
}

void Devaz_0::CalculateBaseStatsIncrease() {
    Devaz::CalculateBaseStatsIncrease();
    if (!baseStats) return;
    // The share is taken from the base stats, not from the running ones, so bonuses do not
    // compound: base HP 200 with a value of 10 gives an adjustment of 20.
    if (auto v = SkillValue(DevazSkill::IncreaseHP)) stats.AdjustStats(baseStats->HP() * *v / 100, StatsType::MaxHp);
    if (auto v = SkillValue(DevazSkill::IncreaseSpeed))
        stats.AdjustStats(baseStats->MoveSpeed() * *v / 100, StatsType::MoveSpeed);
}

// Not a coroutine itself, as it has no co_await: the cooldown is shortened at the call, and the
// base coroutine is returned to the caller to run.
engine::Coroutine Devaz_0::CoroutineCooldownGrenade(float cooldown) {
    if (auto v = SkillValue(DevazSkill::DecreaseCooldownGrenade)) cooldown = SkillRules::GrenadeCooldown(cooldown, *v);
    return Devaz::CoroutineCooldownGrenade(cooldown);
}

// Taking hits.

bool Devaz_0::Evades() {
    auto v = SkillValue(DevazSkill::Evade);
    if (!v) return false;
    // The draw comes after the skill check, so a soldier without the skill takes no number from
    // the gameplay random stream.
    const int r = engine::Random::Gameplay().Range(1, 101);
    if (!SkillRules::IsEvaded(*v, r)) return false;
    ShowText("EVADE", kEvadeGrey);
    return true;
}

float Devaz_0::Reduce(float damage) const {
    auto v = SkillValue(DevazSkill::ReduceDamageTaken);
    return v ? SkillRules::Reduced(damage, *v) : damage;
}

// Runs after the damage is applied, so it sees the HP left by the hit and stops if that hit killed
// him.
void Devaz_0::AfterHit() {
    if (isDead || HpPercent() > SkillRules::kLowHpFraction || !isReadyRegen) return;
    auto v = SkillValue(DevazSkill::RecoverAtLowHP);
    if (!v) return;
    // Cleared before the coroutine starts, so further hits at low HP cannot start a second
    // regeneration beside it.
    isReadyRegen = false;
    // The amount of one heal is fixed here: with 200 max HP and a value of 5, each heal gives 10,
    // even if max HP changes meanwhile.
    StartCoroutine(CoroutineRegen(stats.maxHp * *v / 100), "CoroutineRegen");
}

// The order matters: immortality blocks before the evade roll, and the reduction applies only to
// hits that land. The reduced damage is written back into attackData, so the caller sees it as
// well.
void Devaz_0::TakeDamage(AttackData& attackData) {
    if (isDead || attackData.IsAttackerDead()) return;
    if (isImmortal) {
        ShowText("BLOCK", kBlockYellow);
        // Reflection needs both immortality and isReflect, so a revive blink alone blocks without
        // striking back. The share is taken from the incoming damage before any reduction, and an
        // attack without an attacker is just blocked.
        if (BaseUnit* attacker = attackData.Attacker(); isReflect && attacker != nullptr) {
            const float reflected = kReflectShare * attackData.damage;
            AttackRecord back = MakeAttack(this, reflected, 0.0f, false, WeaponType::NormalGun, -1,
                                           std::vector<DebuffData>{DebuffData(DebuffType::Reflect, 0, reflected)});
            attacker->TakeDamage(*back);
        }
        return;
    }
    if (Evades()) return;
    attackData.damage = Reduce(attackData.damage);
    ReceiveHit(attackData.damage, true);
    AfterHit();
}

// Damage that carries no attacker: the same order as above, but there is nobody to reflect it to.
void Devaz_0::TakeDamage(float damage) {
    if (isDead) return;
    if (isImmortal) {
        ShowText("BLOCK", kBlockYellow);
        return;
    }
    if (Evades()) return;
    ReceiveHit(Reduce(damage), false);
    AfterHit();
}

// Healing.

engine::Coroutine Devaz_0::CoroutineRegen(float amount) {
    for (int i = 0; i < kRegenHeals; ++i) {
        // A dead soldier is not healed: the regeneration stops (its cooldown still runs).
        if (isDead) break;
        RestoreHP(amount, false);
        // No wait follows the last heal, so n heals take n - 1 seconds; the cooldown is counted
        // from there, not from the hit.
        if (i + 1 < kRegenHeals) co_await engine::Wait(1.0);
    }
    for (int t = 0; t < cooldownRegen; ++t) co_await engine::Wait(1.0);
    isReadyRegen = true;
}

void Devaz_0::RestoreHP(float value, bool isFromItemDrop) {
    if (isFromItemDrop) {
        if (auto v = SkillValue(DevazSkill::BonusItemHealthValue)) {
            // The skill replaces the value passed in with half of the missing HP, but no less than
            // kMinHealthPickup. At 80 of 200 HP, half of the missing 120 is 60, provided the
            // minimum is lower, and the skill then raises that.
            const float pickup = std::max((stats.maxHp - stats.hp) * 0.5f, kMinHealthPickup);
            Devaz::RestoreHP(SkillRules::Raised(pickup, *v), false);
            return;
        }
    }
    Devaz::RestoreHP(value, isFromItemDrop);
}

// The stage.

void Devaz_0::OnFinishStage(float delayEndGame) {
    Devaz::OnFinishStage(delayEndGame);
    // The bonuses wait for the same delay that the base class is given, and the skill values are
    // read when the call fires, not now.
    Invoke("StageWonBonus", delayEndGame, [this] {
        if (auto v = SkillValue(DevazSkill::BonusCoin)) PostEvent<EventID::BonusCoinCollected>(this, *v);
        if (auto v = SkillValue(DevazSkill::BonusExp)) PostEvent<EventID::BonusExpWin>(this, *v);
    });
}

void Devaz_0::Renew() {
    Devaz::Renew();
    isReflect = false;
    ShowEffect(effectRage_, false);
    if (auto* sk = Skeleton(); sk != nullptr && sk->valid()) sk->SetSkin(skinDefault);
}

// Active skills.

void Devaz_0::OnActiveSkill() {
    SkillTreeDevaz_0* tree = Skills();
    if (tree == nullptr || tree->activeSkill == nullptr) {
        engine::Log::Error("Active skill NULL");
        return;
    }
    // Readiness is not checked here; the reflect, bomb and rage handlers each test their own flag
    // when their event arrives.
    tree->activeSkill->Excute(this);
}

// Shared by the three active skills; the member pointer says which ready flag to give back at the
// end.
engine::Coroutine Devaz_0::CoroutineCooldownSkill(int cooldown, bool Devaz_0::*ready) {
    DevazRun::Current().EnableSkill(false);
    for (int t = 0; t < cooldown; ++t) {
        // With a cooldown of 4 the HUD gets fill 0, 0.25, 0.5, 0.75 with 4, 3, 2, 1 seconds left.
        // A cooldown of 0 skips the loop, so there is no division by zero.
        DevazRun::Current().SetCooldownSkill(std::clamp(static_cast<float>(t) / static_cast<float>(cooldown), 0.0f, 1.0f),
                                             cooldown - t);
        co_await engine::Wait(1.0);
    }
    DevazRun::Current().EnableSkill(true);
    this->*ready = true;
}

void Devaz_0::OnActiveReflectShield() {
    auto v = SkillValue(DevazSkill::CreateReflectShield);
    if (!v || !isReadyReflect) return;
    // Cleared before either coroutine starts, so a repeated event is refused. Effect and cooldown
    // start together, so the shield's own time counts towards the cooldown.
    isReadyReflect = false;
    StartCoroutine(CoroutineReflectShield(SkillRules::ShieldSeconds(*v)), "CoroutineReflectShield");
    StartCoroutine(CoroutineCooldownSkill(cooldownReflect, &Devaz_0::isReadyReflect), "CoroutineCooldownReflect");
}

// The shield holds an immortality source of its own: the end of a revive blink or of the won
// stage leaves it up, and its own end leaves theirs.
engine::Coroutine Devaz_0::CoroutineReflectShield(int seconds) {
    // Both are needed: TakeDamage looks at isReflect only inside its immortal branch.
    isReflect = true;
    HoldImmortal(ImmortalSource::Shield);
    ShowEffect(effectImmortal_, true);
    for (int t = 0; t < seconds; ++t) co_await engine::Wait(1.0);
    isReflect = false;
    ReleaseImmortal(ImmortalSource::Shield);
    ShowEffect(effectImmortal_, false);
}

void Devaz_0::OnActiveBomb() {
    auto v = SkillValue(DevazSkill::ActiveBomb);
    if (!v || !isReadyBomb) return;
    isReadyBomb = false;
    StartCoroutine(CoroutineBombStrike(*v), "CoroutineBombStrike");
    StartCoroutine(CoroutineCooldownSkill(cooldownBomb, &Devaz_0::isReadyBomb), "CoroutineCooldownBomb");
}

engine::Coroutine Devaz_0::CoroutineBombStrike(float power) {
    // The skill's number sets only how many bombs fall; the damage of each is drawn in
    // ReleaseBomb.
    const int bombs = SkillRules::BombCount(power);
    for (int i = 0; i < bombs; ++i) {
        ReleaseBomb();
        co_await engine::Wait(bombInterval);
    }
}

void Devaz_0::ReleaseBomb() {
    FallingBomb* bomb = ProjectilePools::Current().Take<FallingBomb>(bombPrefab);
    // A failed take skips this bomb alone; the strike goes on with the next one after the
    // interval.
    if (bomb == nullptr) {
        engine::Log::Error("Soldier " + gameObject()->name() + ": bombPrefab \"" + bombPrefab + "\" is no falling bomb");
        return;
    }
    engine::Random& random = engine::Random::Gameplay();
    const engine::Vector2 at = transform().position();
    // Without camera edges left and right are equal, so the bomb comes down in line with the
    // soldier from a fixed height above him. With edges it falls at a random x across the view.
    float left = at.x, right = at.x, top = at.y + kBombDropHeightWithoutCamera;
    if (auto edges = CombatServices::Current().Edges()) {
        left = edges->left;
        right = edges->right;
        top = edges->top;
    }
    const float x = random.Range(left, right);
    const float damage = random.Range(kBombDamageMin, kBombDamageMax);
    bomb->Active({x, top + kBombDropAboveTop}, damage, nullptr);
    // Counts bombs really dropped; the early return above leaves it unchanged.
    ++bombsReleased;
}

void Devaz_0::OnActiveRage() {
    auto v = SkillValue(DevazSkill::Rage);
    if (!v || !isReadyRage) return;
    isReadyRage = false;
    // The skill's number is a percentage while the modifiers take a fraction, so 20 becomes 0.2.
    StartCoroutine(CoroutineRage(*v / 100), "CoroutineRage");
    StartCoroutine(CoroutineCooldownSkill(cooldownRage, &Devaz_0::isReadyRage), "CoroutineCooldownRage");
}

engine::Coroutine Devaz_0::CoroutineRage(float percent) {
    isRage = true;
    // Switched off first so that an effect still showing is turned on afresh.
    ShowEffect(effectRage_, false);
    ShowEffect(effectRage_, true);
    if (auto* sk = Skeleton(); sk != nullptr && sk->valid()) sk->SetSkin(skinRage);
    // Kept in the coroutine across its waits, so the modifiers removed at the end equal those
    // added, even if the skill's value changes meanwhile.
    const ModifierData mods[] = {{StatsType::Damage, ModifierType::AddPercentBase, percent},
                                 {StatsType::AttackTimePerSecond, ModifierType::AddPercentBase, percent},
                                 {StatsType::CriticalRate, ModifierType::AddPercentBase, percent}};
    for (const ModifierData& m : mods) AddModifier(m);
    for (int t = 0; t < kRageSeconds; ++t) {
        co_await engine::Wait(1.0);
        // Death is noticed at the next whole second and leads to the cleanup below rather than out
        // of the coroutine, so the modifiers still come off.
        if (isDead) break;
    }
    isRage = false;
    ShowEffect(effectRage_, false);
    if (auto* sk = Skeleton(); sk != nullptr && sk->valid()) sk->SetSkin(skinDefault);
    for (const ModifierData& m : mods) RemoveModifier(m);
}

}  // namespace game
