/*
 * Default answers about the run, read from the game data, the current unit registry and the
 * current camera. A missing registry or camera is tolerated: lookups give null, table changes do
 * nothing and slow motion finishes at once.
 */
#include "enemies/EnemyServices.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/EventDispatcher.h"
#include "level/CameraFollow.h"
#include "level/SlowMotion.h"
#include "profile/static/GameData.h"
#include "profile/static/StaticCampaignStageData.h"
#include "units/BaseUnit.h"
#include "units/UnitRegistry.h"

namespace game {

GameMode EnemyServices::Mode() const { return GameData::Instance().mode; }
std::string EnemyServices::StageId() const { return GameData::Instance().currentStage.id; }
Difficulty EnemyServices::CurrentDifficulty() const { return GameData::Instance().currentStage.difficulty; }
bool EnemyServices::IsAutoCollectCoin() const { return GameData::Instance().isAutoCollectCoin; }

BaseUnit* EnemyServices::Player() const {
    if (player != nullptr) return player;
    BaseUnit* found = nullptr;
    if (UnitRegistry* reg = UnitRegistry::Current())
        reg->ForEachUnit([&](BaseUnit& u) {
            // The callback cannot stop the walk, so the null test is what keeps the first match
            // instead of the last.
            if (found == nullptr && u.gameObject()->CompareTag("Player")) found = &u;
        });
    return found;
}

void EnemyServices::AddUnit(BaseUnit* unit) {
    if (unit == nullptr) return;
    // With no registry, or one of another type, the cast gives null and the unit is not added.
    if (auto* simple = dynamic_cast<SimpleUnitRegistry*>(UnitRegistry::Current())) simple->AddUnit(unit);
}

void EnemyServices::RemoveUnit(BaseUnit* unit) {
    if (unit == nullptr) return;
    if (auto* simple = dynamic_cast<SimpleUnitRegistry*>(UnitRegistry::Current())) simple->RemoveUnit(unit);
}

// `done` is either handed to the camera's slow motion or run before this returns, so a caller must
// be ready for it to run inside the call. An empty `done` is skipped.
void EnemyServices::ShowSlowMotion(float duration, std::function<void()> done) {
    if (CameraFollow* cam = CameraFollow::Current())
        if (SlowMotion* slow = cam->slowMotion()) {
            slow->Show(duration, std::move(done));
            return;
        }
    if (done) done();
}

void EnemyServices::WarningBoss() { EventDispatcher::Instance().PostEvent<EventID::WarningBossDone>(nullptr); }

// For "2.4" the dot is at 1, the head is "2" and the result is 2. Without a dot the whole id is
// parsed, and a head that does not start with a number leaves 0.
int EnemyServices::MapNumber() const {
    std::string id = StageId();
    int n = 0;
    auto dot = id.find('.');
    std::string head = id.substr(0, dot);
    std::from_chars(head.data(), head.data() + head.size(), n);
    return n;
}

int EnemyServices::CampaignEnemyLevel() const {
    return StaticCampaignStageTable::GetLevelEnemy(StageId(), CurrentDifficulty());
}

}  // namespace game
