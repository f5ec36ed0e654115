/*
 * Locks a boss arena and brings in its boss in two stages joined by an event. The soldier's touch
 * closes the walls, limits the camera and asks the run for the warning; the end of that warning
 * comes back as an event and creates the boss. Two flags, one for the lock and one for the spawn,
 * carry the progress between the stages and keep each from running twice.
 */
#include "enemies/spawners/TriggerPointBoss.h"

#include <nlohmann/json.hpp>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyServices.h"
#include "enemies/spawners/SpawnRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "foundation/EventDispatcherExtension.h"
#include "level/CameraFollow.h"

namespace game {

void TriggerPointBoss::Configure(const engine::Json& f) {
    using engine::Read;
    bossPrefab = Read<std::string>(f, "bossPrefab", bossPrefab);
    levelInNormal = Read<int>(f, "levelInNormal", levelInNormal);
    hpScaleNormal = Read<float>(f, "hpScaleNormal", hpScaleNormal);
    lockWallLeftName = Read<std::string>(f, "lockWallLeft", lockWallLeftName);
    lockWallRightName = Read<std::string>(f, "lockWallRight", lockWallRightName);
    // A separate flag records that the key was given, because a height of 0 is a valid limit and
    // could not mean "none".
    if (f.contains("lockPointTop")) {
        hasLockPointTop = true;
        lockPointTop = engine::ReadVector2(f["lockPointTop"]);
    }
    playerStandPosition = engine::ReadVector2(f, "playerStandPosition", playerStandPosition);
    spawnPosition = engine::ReadVector2(f, "spawnPosition", spawnPosition);
    basePosition = engine::ReadVector2(f, "basePosition", basePosition);
}

void TriggerPointBoss::Awake() {
    sensor_ = GetComponent<engine::Collider2D>();
    wallLeft_ = gameObject()->FindDescendant(lockWallLeftName);
    wallRight_ = gameObject()->FindDescendant(lockWallRightName);
    if (wallLeft_) wallLeft_->SetActive(false);
    if (wallRight_) wallRight_->SetActive(false);
    RegisterListener<EventID::WarningBossDone>(this, [this] { OnWarningBossDone(); });
}

// Enabling the object again rearms the sensor only if the arena was never locked. It relies on
// Awake having found the sensor.
void TriggerPointBoss::OnEnable() {
    if (sensor_ != nullptr && !isArenaLocked) sensor_->SetEnabled(true);
}

void TriggerPointBoss::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isArenaLocked && SpawnRules::IsSoldier(other)) LockArena();
}

void TriggerPointBoss::LockArena() {
    if (isArenaLocked) return;
    isArenaLocked = true;
    if (sensor_ != nullptr) sensor_->SetEnabled(false);
    if (wallLeft_) wallLeft_->SetActive(true);
    if (wallRight_) wallRight_->SetActive(true);
    if (CameraFollow* cam = CameraFollow::Current()) {
        if (wallLeft_) cam->SetMarginLeft(wallLeft_->transform().position().x);
        if (wallRight_) cam->SetMarginRight(wallRight_->transform().position().x);
        if (hasLockPointTop) cam->SetMarginTop(lockPointTop.y);
    }
    // Comes last: the lock flag is already set, so the answer would be accepted even if it arrived
    // during this call.
    EnemyServices::Current().WarningBoss();
}

// An override that still needs the base position must call this one or set it itself.
void TriggerPointBoss::PrepareBoss(BaseEnemy& boss) {
    boss.SetBasePosition(basePosition);
}

void TriggerPointBoss::OnWarningBossDone() {
    // Several arenas may hear the warning; only a locked, active one that has no boss yet answers.
    if (!isArenaLocked || isBossSpawned || !gameObject()->activeInHierarchy()) return;
    // Set before the template is made, so a template that fails is logged once and not tried again
    // at the next warning.
    isBossSpawned = true;
    engine::GameObject* go = engine::Templates::Instantiate(bossPrefab);
    BaseEnemy* boss = go ? go->GetComponent<BaseEnemy>() : nullptr;
    if (boss == nullptr) {
        engine::Log::Error("Boss template \"" + bossPrefab + "\" has no boss");
        return;
    }
    PrepareBoss(*boss);
    EnemyServices& run = EnemyServices::Current();
    boss->Active(boss->id, SpawnRules::BossLevel(levelInNormal), spawnPosition);
    // Both values change so that the boss still starts at full health: 1000 at a scale of 0.5
    // becomes 500 of 500. A scale of zero or less is ignored.
    if (run.Mode() == GameMode::Campaign && run.CurrentDifficulty() == Difficulty::Normal && hpScaleNormal > 0 &&
        hpScaleNormal != 1) {
        boss->stats.maxHp *= hpScaleNormal;
        boss->stats.hp = boss->stats.maxHp;
    }
    boss->SetTarget(run.Player());
    run.AddUnit(boss);
    run.UpdateBossHP(1.0f);
    if (run.Mode() == GameMode::Campaign) run.PlayBossMusic();
}

}  // namespace game
