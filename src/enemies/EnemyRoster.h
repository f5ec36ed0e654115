#pragma once
// The table of enemy kinds: each kind's component name, its id and its template. Spawners look a
// template up by id here; RegisterEnemyComponents makes every kind and part known to templates.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BaseEnemy;
struct EnemySpawnData;

struct EnemyKind {
    int id = 0;
    std::string typeName;      // the component ("EnemyRifle")
    std::string templatePath;  // "Enemy/enemy_rifle"
};

class EnemyRoster {
public:
    static constexpr int ID_SPIDER = 12;
    static constexpr int ID_MARINE = 13;

    static const std::vector<EnemyKind>& Kinds();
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
