/*
 * Turns a contact with the active ram zone into a single hit, then switches its own object off, so
 * it must be activated again to hurt anyone further.
 */
#include "enemies/bosses/BossMegatankColliderWheel.h"

#include <nlohmann/json.hpp>

#include "enemies/bosses/BossMegatank.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/JsonUtil.h"
#include "units/CombatServices.h"
#include "weapons/VictimRules.h"

namespace game {

void BossMegatankColliderWheel::Configure(const engine::Json& f) {
    soundHit = engine::Read<std::string>(f, "soundHit", soundHit);
}

BossMegatank* BossMegatankColliderWheel::boss() const {
    engine::GameObject* go = gameObject();
    while (go->parent() != nullptr) go = go->parent();
    // The zone can hang at any depth, but the boss component must sit on the topmost object.
    return go->GetComponent<BossMegatank>();
}

void BossMegatankColliderWheel::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject()->activeInHierarchy()) return;
    BossMegatank* b = boss();
    BaseUnit* unit = VictimRules::EnemySide(other.gameObject());
    // A contact with no eligible victim leaves the zone on, ready for the next one.
    if (b == nullptr || unit == nullptr) return;
    AttackData record(b, b->GoreDamage());
    unit->TakeDamage(record);
    if (!unit->isDead) unit->FallBackward(kFallBackDuration);
    CombatServices& s = CombatServices::Current();
    if (!soundHit.empty()) s.PlaySfx(soundHit, 0);
    s.AddShake(0.3f, 0.5f);
    gameObject()->SetActive(false);
}

}  // namespace game
