/*
 * Runs scenery that has hit points through one life, from its authored data to its removal.
 * Configure picks the stats, and Start loads them and registers the unit. Each accepted hit then
 * lowers hp and tints the sprite, and Die follows once hp is zero or less. Die can call TakeDamage
 * on neighbours, whose own Die may run nested inside it, so goingOff_ has to be set before any
 * damage goes out.
 */
#include "level/objects/DestructibleUnit.h"

#include <nlohmann/json.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonUtil.h"
#include "engine/tween/Tween.h"
#include "foundation/StaticValue.h"
#include "level/objects/LevelObjectServices.h"
#include "level/objects/LevelObjectUtils.h"
#include "profile/static/StatsAssets.h"
#include "units/CombatServices.h"
#include "units/UnitRegistry.h"

namespace game {

void DestructibleUnit::Configure(const engine::Json& f) {
    BaseUnit::Configure(f);
    isDealDamageAround = engine::Read<bool>(f, "isDealDamageAround", isDealDamageAround);
    StaticValue::Init();  // the game's layer names
    layerVictimExplode = engine::ReadLayerMask(f, "layerVictimExplode", layerVictimExplode);
    yOffsetSpawnEffect = engine::Read<float>(f, "yOffsetSpawnEffect", yOffsetSpawnEffect);
    if (auto it = f.find("destructEffect"); it != f.end() && it->is_string())
        if (auto e = ParseEnum<EffectObjectName>(it->get<std::string>())) destructEffect = *e;
    if (auto it = f.find("statsPath"); it != f.end() && it->is_string())
        baseStats = StatsAssets::Load<SO_BaseUnitStats>(it->get<std::string>());
    // Authored directly on the object: hit points and blast damage.
    if (f.contains("hp") || f.contains("damage")) {
        // Inline numbers replace a loaded asset as a whole, not field by field: with only "damage"
        // given, hp is 10, and with only "hp" given, damage is 0.
        auto s = std::make_shared<SO_BaseUnitStats>();
        s->_hp = engine::Read<float>(f, "hp", 10);
        s->_damage = engine::Read<float>(f, "damage", 0);
        baseStats = s;
    }
}

void DestructibleUnit::Start() {
    if (started_) return;
    started_ = true;
    render_ = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    // The blast in Die resolves each collider to its topmost object and looks that up as a unit.
    // Left under a parent, this object would resolve to the parent instead.
    if (gameObject()->parent() != nullptr) gameObject()->SetParent(nullptr, true);
    if (baseStats) stats.Init(baseStats.get());
    LevelObjectServices::Current().AddUnit(this);
}

void DestructibleUnit::TakeDamage(AttackData& attackData) {
    // goingOff_ covers the time inside Die before BaseUnit::Die has run.
    if (isDead || goingOff_ || attackData.IsAttackerDead()) return;
    stats.AdjustStats(-attackData.damage, StatsType::Hp);
    EffectTakeDamage();
    if (stats.hp <= 0) Die();
}

void DestructibleUnit::EffectTakeDamage() {
    // A hit during a running tint neither restarts nor stacks it; the flag clears when the tween
    // completes.
    if (isBlinkingEffect || render_ == nullptr) return;
    isBlinkingEffect = true;
    engine::SpriteRenderer* r = render_;
    // Red is left alone while green and blue fall from 1 to 0, so the sprite turns red, and
    // completion puts both back to 1.
    engine::Tweens::FromTo(gameObject(), 1, 0, kTintTime, [r](float v) {
        r->color.g = v;
        r->color.b = v;
    })
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, r] {
            r->color.g = 1;
            r->color.b = 1;
            isBlinkingEffect = false;
        });
}

void DestructibleUnit::Die() {
    if (isDead || goingOff_) return;
    goingOff_ = true;
    CombatServices& s = CombatServices::Current();
    engine::Vector2 p = transform().position();
    s.SpawnParticleEffect(destructEffect, {p.x, p.y + yOffsetSpawnEffect, 0});
    if (isDealDamageAround) {
        // The buffer is a member, so a neighbour's blast nested in this loop fills its own array
        // and leaves these entries intact.
        int n = engine::Physics2D::OverlapCircleAll(p, kBlastRadius, layerVictimExplode, victims.data(), kMaxVictims);
        UnitRegistry* reg = UnitRegistry::Current();
        AttackRecord record = GetCurentAttackData();
        for (int i = 0; i < n && reg != nullptr; ++i) {
            engine::GameObject* root = RootOf(victims[static_cast<size_t>(i)]->gameObject());
            BaseUnit* unit = reg->GetUnit(root);
            if (unit == nullptr || unit == this) continue;
            if (!root->CompareTag(StaticValue::TAG_ENEMY) && !root->CompareTag(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE))
                continue;
            unit->TakeDamage(*record);
        }
        s.AddShake(0.15f, 0.3f);
    }
    BaseUnit::Die();
    gameObject()->SetActive(false);
    LevelObjectServices::Current().RemoveUnit(this);
    s.PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE, 0);
}

}  // namespace game
