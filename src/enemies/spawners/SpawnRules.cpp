/*
 * Gives spawners helpers that keep no state and look up the run, the pools and the random source
 * on each call. A spawner can choose a template, work out a level and activate the unit at a
 * point; setting a target and adding the unit to the run stay with the caller. The walk is the one
 * helper that outlives its call: it switches the unit off and finishes the job in a tween
 * callback.
 */
#include "enemies/spawners/SpawnRules.h"

#include <algorithm>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPools.h"
#include "enemies/EnemyServices.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "foundation/StaticValue.h"
#include "profile/static/GameData.h"

namespace game {

bool SpawnRules::IsSoldier(const engine::Collider2D& other) {
    const engine::GameObject* g = other.gameObject() != nullptr ? other.gameObject()->root() : nullptr;
    return g != nullptr && g->CompareTag(StaticValue::TAG_PLAYER);
}

int SpawnRules::StageEnemyLevel() { return EnemyServices::Current().CampaignEnemyLevel(); }

int SpawnRules::BossLevel(int levelInNormal) {
    EnemyServices& run = EnemyServices::Current();
    int level = levelInNormal;
    if (run.Mode() == GameMode::Campaign) {
        if (run.CurrentDifficulty() == Difficulty::Hard) level += 2;
        if (run.CurrentDifficulty() == Difficulty::Crazy) level += 7;
    }
    // Clamped after the bonus: 15 on Crazy makes 22 and is held to 20.
    return std::clamp(level, 1, StaticValue::MAX_LEVEL_ENEMY);
}

int SpawnRules::BountyPerUnit(int totalUnits) {
    EnemyServices& run = EnemyServices::Current();
    if (run.Mode() != GameMode::Campaign || totalUnits <= 0) return 0;
    const auto& table = GameData::Instance().staticCampaignStageData;
    int coinDrop = table ? table->GetCoinDrop(run.StageId(), run.CurrentDifficulty()) : 0;
    // A drop of 250 over 10 units is 2.5 and pays 2; a small drop over many units can round to 0.
    return engine::RoundHalfEven(coinDrop * 0.1 / totalUnits);
}

BaseEnemy* SpawnRules::Activate(const std::string& templatePath, int level, engine::Vector2 position, bool invisible) {
    if (templatePath.empty()) return nullptr;
    BaseEnemy* e = EnemyPools::Current().Take(templatePath);
    if (e == nullptr) return nullptr;
    // Set before activation, so the flag is already in place when Active runs.
    e->SetInvisibleWhenActive(invisible);
    e->Active(e->id, level, position);
    return e;
}

std::string SpawnRules::Pick(const std::vector<std::string>& templates) {
    if (templates.empty()) return {};
    // The upper bound is exclusive, so the index stays below size().
    return templates[static_cast<size_t>(engine::Random::Gameplay().Range(0, static_cast<int>(templates.size())))];
}

void SpawnRules::Walk(BaseEnemy& unit, engine::Vector2 target, float duration, bool immortal,
                      std::function<void(BaseEnemy&)> done) {
    if (immortal) unit.isImmortal = true;
    // Physics is off while the tween owns the position, so that gravity and contacts do not pull
    // against it.
    if (engine::Rigidbody2D* rb = unit.Rigid()) rb->SetSimulated(false);
    unit.SetDestinationMove(target);
    if (engine::SkeletonAnimation* sk = unit.skeletonAnimation())
        sk->SetFlipX(target.x < unit.transform().position().x);
    unit.UpdateTransformPoints();
    unit.PlayAnimationMove();
    unit.ActiveSensor(false);
    unit.SetEnabled(false);
    // The unit may be gone before the tween ends, so the callback keeps a handle and checks it
    // instead of holding the reference.
    engine::Handle<BaseEnemy> h(&unit);
    engine::Tweens::Move(unit.gameObject(), target, std::max(duration, 0.01f))
        .SetEase(engine::Ease::Linear)
        .OnComplete([h, immortal, done] {
            BaseEnemy* u = h.Get();
            if (u == nullptr || u->isDead) return;  // died on the way: it is not woken
            if (immortal) u->isImmortal = false;
            if (engine::Rigidbody2D* rb = u->Rigid()) rb->SetSimulated(true);
            u->PlayAnimationIdle();
            u->ActiveSensor(true);
            u->SetEnabled(true);
            if (done) done(*u);
        });
}

}  // namespace game
