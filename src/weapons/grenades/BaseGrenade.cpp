/*
 * Carries a grenade through its whole cycle: Create takes one from the scene's pool or builds it,
 * Active throws it, a collision sets off the blast at once or after a fuse, and Deactive puts it
 * back. The isExploding flag ties the middle together: Active clears it and the first contact that
 * counts sets it, so one throw leads to one blast by contact. Init loads the stats separately,
 * while the blast works from the attack record given to Active.
 */
#include "weapons/grenades/BaseGrenade.h"

#include <algorithm>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "foundation/EventDispatcher.h"
#include "foundation/ObjectPooling.h"
#include "foundation/StaticValue.h"
#include "profile/static/StatsAssets.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "units/UnitRegistry.h"
#include "weapons/AreaFalloff.h"

namespace game {

namespace {
// The grenade pools of a scene, one per template.
struct GrenadePools : engine::SceneService {
    explicit GrenadePools(engine::Scene&) {}
    std::map<std::string, ObjectPooling<BaseGrenade>, std::less<>> pools;
    // Pools belong to the active scene, so grenades are reused only within the scene that holds
    // them.
    static GrenadePools& Current() { return engine::SceneManager::ActiveScene().Service<GrenadePools>(); }
};

const engine::GameObject* RootOf(const engine::GameObject* g) {
    return g != nullptr ? g->root() : nullptr;
}
}  // namespace

// Tries the pool first and builds only when it yields nothing. A template without a grenade
// component is destroyed again, so a failed call leaves no stray object in the scene.
BaseGrenade* BaseGrenade::Create(std::string_view templatePath) {
    auto& pools = GrenadePools::Current().pools;
    if (auto it = pools.find(templatePath); it != pools.end())
        if (BaseGrenade* g = it->second.New()) return g;
    engine::GameObject* go = engine::Templates::Instantiate(templatePath);
    if (go == nullptr) return nullptr;
    auto* g = go->GetComponent<BaseGrenade>();
    if (g == nullptr) {
        engine::Log::Error("Grenade template \"" + std::string(templatePath) + "\" has no grenade");
        engine::Destroy(go);
        return nullptr;
    }
    // Deactive needs this key to find the pool; without it the grenade would only be hidden and
    // not reused.
    g->poolKey = std::string(templatePath);
    go->SetActive(false);
    return g;
}

int BaseGrenade::PoolCount(std::string_view templatePath) {
    auto& pools = GrenadePools::Current().pools;
    auto it = pools.find(templatePath);
    return it == pools.end() ? 0 : it->second.Count();
}

void BaseGrenade::Configure(const engine::Json& f) {
    BaseWeapon::Configure(f);
    statsPathFormat = engine::Read<std::string>(f, "statsPath", statsPathFormat);
    effectTextPrefab = engine::Read<std::string>(f, "effectTextPrefab", effectTextPrefab);
    StaticValue::Init();
    // The default of -1 has all bits set, so a template that names no victim layers lets the blast
    // search every layer.
    layerVictim = engine::ReadLayerMask(f, "layerVictim", layerVictim);
}

void BaseGrenade::Awake() { rigid_ = GetComponent<engine::Rigidbody2D>(); }

void BaseGrenade::Init(int level_) {
    level = level_;
    // The first level's asset stays: a later Init with another level keeps it.
    if (!isLoadedScriptableObject) {
        // Set before the load, so a load that yields nothing is not tried again on later calls.
        isLoadedScriptableObject = true;
        LoadScriptableObject();
    }
}

void BaseGrenade::LoadScriptableObject() {
    baseStats = StatsAssets::Load<SO_GrenadeStats>(StaticValue::FormatPath(statsPathFormat, level));
}

// Must be called for each throw: it replaces the attack record and rearms the contact check left
// set by the last blast. Awake must have found the rigid body, otherwise the grenade appears but
// gets no impulse.
void BaseGrenade::Active(AttackRecord attack, engine::Vector2 startPoint, engine::Vector2 throwForce,
                         engine::GameObject* parent) {
    attackData = std::move(attack);
    isExploding = false;
    transform().SetPosition(startPoint);
    gameObject()->SetParent(parent, true);
    gameObject()->SetActive(true);
    if (rigid_ != nullptr) {
        // Leftover motion from the last throw would add to the new impulse, so it is cleared
        // first.
        rigid_->SetVelocity({0, 0});
        rigid_->SetAngularVelocity(0);
        rigid_->AddForce(throwForce, engine::ForceMode2D::Impulse);
    }
}

// Judges by the topmost parent, so a limb or a carried object counts as its owner. A null object
// has no root, fails both tests and ends as Fuse.
GrenadeContact GrenadeContactWith(const engine::GameObject* other) {
    const engine::GameObject* root = RootOf(other);
    if (root != nullptr && root->CompareTag(StaticValue::TAG_PLAYER)) return GrenadeContact::Ignore;
    if (root != nullptr && root->CompareTag(StaticValue::TAG_ENEMY)) return GrenadeContact::Explode;
    return GrenadeContact::Fuse;
}

void BaseGrenade::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isExploding) return;
    const GrenadeContact contact = GrenadeContactWith(collision.gameObject());
    // Leaves before the flag is set, so brushing the thrower does not use up the grenade's one
    // contact.
    if (contact == GrenadeContact::Ignore) return;
    // From here on later contacts are ignored, even with enemies: a grenade that lands at 0 s and
    // rolls into an enemy at 0.2 s still goes off at 0.5 s.
    isExploding = true;
    if (contact == GrenadeContact::Explode)
        Explode();
    else
        StartCoroutine(Fuse(), "Fuse");
}

engine::Coroutine BaseGrenade::Fuse() {
    co_await engine::Wait(kFuse);
    Explode();
}

// Finds colliders in the radius, reduces them to distinct units, hurts each by its distance and
// counts the kills. Without an attack record nobody is hurt, but the event, the effects and the
// return to the pool still happen.
int BaseGrenade::Explode() {
    engine::Vector2 p = transform().position();
    int kills = 0;
    if (attackData) {
        int n = engine::Physics2D::OverlapCircleAll(p, attackData->radiusDealDamage, layerVictim, victims_.data(),
                                                    kMaxVictims);
        UnitRegistry* reg = UnitRegistry::Current();
        // Each unit is struck once however many of its colliders the blast finds, and counts as a
        // kill only when this blast ended its life.
        std::vector<BaseUnit*> struck;
        for (int i = 0; i < n && reg != nullptr; ++i) {
            engine::GameObject* g = victims_[static_cast<size_t>(i)]->gameObject();
            BaseUnit* victim = nullptr;
            // Body parts and obstacles are registered under their own object, other enemy
            // colliders under their root. Anything else leaves victim null and is passed over.
            if (g->CompareTag(StaticValue::TAG_ENEMY_BODY_PART) || g->CompareTag(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE))
                victim = reg->GetUnit(g);
            else if (const engine::GameObject* root = RootOf(g); root && root->CompareTag(StaticValue::TAG_ENEMY))
                victim = reg->GetUnit(root);
            if (victim == nullptr || std::find(struck.begin(), struck.end(), victim) != struck.end()) continue;
            struck.push_back(victim);
            // Read before the damage, because afterwards a unit killed now looks the same as one
            // already dead. If three enemies are struck, one dead beforehand, one killed and one
            // surviving, kills is 1. An obstacle can be destroyed but does not count unless its
            // root is an enemy.
            bool wasDead = victim->isDead;
            AreaFalloff::Apply(*attackData, engine::Vector2::Distance(p, victim->BodyCenterPoint().position()));
            victim->TakeDamage(*attackData);
            if (!wasDead && victim->isDead && RootOf(victim->gameObject())->CompareTag(StaticValue::TAG_ENEMY)) ++kills;
        }
    }
    // Posted even with zero kills, and before Deactive, so listeners get the grenade before it is
    // back in the pool.
    EventDispatcher::Instance().PostEvent<EventID::GrenadeKillEnemyAtOnce>(this, kills);
    Deactive();
    CombatServices& fx = CombatServices::Current();
    // The effects use the position saved at the start, as the grenade has already been given back
    // by now.
    fx.SpawnParticleEffect(EffectObjectName::BulletImpactExplodeLarge, {p, 0});
    if (!effectTextPrefab.empty())
        fx.ShowText(effectTextPrefab, p + engine::Vector2{0, kHitWordRise}, engine::Color{1, 0.85f, 0.2f, 1}, 0.8f);
    fx.PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE, 0);
    fx.AddShake(0.15f, 0.35f);
    return kills;
}

void BaseGrenade::Deactive() {
    // Stops a fuse still running; otherwise it could go off after the grenade has been pooled and
    // thrown again.
    CancelInvoke("Fuse");
    StopAllCoroutines();
    gameObject()->SetActive(false);
    // A grenade without a key was not made by Create, so it is hidden and stays out of the pools.
    if (poolKey.empty()) return;
    auto& pools = GrenadePools::Current().pools;
    auto it = pools.find(poolKey);
    if (it == pools.end()) it = pools.emplace(poolKey, ObjectPooling<BaseGrenade>()).first;
    // Storing the same grenade twice would let two later calls to Create hand out one object.
    if (!it->second.Contains(this)) it->second.Store(this);
}

}  // namespace game
