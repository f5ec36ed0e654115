#pragma once
// The table of enemy kinds, one row each: the id, the component name, the template and the kill
// tag that quests and achievements count. The row is the kind: its component is registered from
// it, a unit made by that component knows its row (its type name, its id and its tag), and every
// kill posts KillEnemy with the id and then the row's tag. The kind's statistics path is in its
// template ("statsPath"). Adding a kind is a template plus one row (docs/content.md).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/EventDispatcher.h"

namespace engine {
class Component;
}

namespace game {

class BaseEnemy;
struct EnemySpawnData;

struct EnemyKind {
    int id = 0;
    std::string typeName;      // the component ("EnemyRifle")
    std::string templatePath;  // "Enemy/enemy_rifle"
    EventID killTag = EventID::None;  // posted at each kill of the kind; None: no tag
    std::unique_ptr<BaseEnemy> (*make)() = nullptr;
    void (*postKillTag)(engine::Component* sender) = nullptr;

    // Makes the kind's component known to templates: a new unit of it carries this row, which
    // must outlive it (rows live in static tables).
    void Register() const;
    // The kill of one unit of the kind: KillEnemy with the id, then the tag.
    void PostKill(engine::Component* sender) const;
};

namespace detail {
template <class T>
std::unique_ptr<BaseEnemy> MakeEnemy() {
    return std::make_unique<T>();
}
template <EventID E>
void PostTag(engine::Component* sender) {
    EventDispatcher::Instance().PostEvent<E>(sender);
}
}  // namespace detail

// A row of a kind table: `Kind<EnemyRifle, EventID::KillEnemyRifle>(0, "EnemyRifle", "Enemy/enemy_rifle")`.
template <class T, EventID KillTag = EventID::None>
EnemyKind Kind(int id, std::string typeName, std::string templatePath) {
    EnemyKind k{id, std::move(typeName), std::move(templatePath), KillTag, &detail::MakeEnemy<T>, nullptr};
    if constexpr (KillTag != EventID::None) k.postKillTag = &detail::PostTag<KillTag>;
    return k;
}

class EnemyRoster {
public:
    // The foot soldiers and creatures of this folder.
    static const std::vector<EnemyKind>& Kinds();
    // A kind spawned from stage data (foot soldiers and vehicles) by id; null when none has it.
    static const EnemyKind* Find(int id);
    // The template path of an id; empty (logged "Enemy id not in list prefabs=<id>") when unknown.
    static std::string TemplatePath(int id);
    // An enemy of the id from its pool (inactive), or null.
    static BaseEnemy* GetFromPool(int id);
    // A campaign spawn record made real: taken, activated from the record and registered.
    static BaseEnemy* SpawnFromData(const EnemySpawnData& data);
};

// Registers every enemy, enemy weapon, pickup and spawner component with the template loader.
void RegisterEnemyComponents();

}  // namespace game
