#pragma once
// The soldier's grenade: a body thrown with one impulse. It explodes at once on an enemy and half
// a second after it strikes anything else; the blast hurts every enemy in its radius with the
// distance falloff and counts the enemies it killed.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "profile/static/SO_WeaponStats.h"
#include "units/AttackData.h"
#include "weapons/BaseWeapon.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

// What a thrown grenade does when it touches `other`: nothing for the soldier (or anything of his),
// a blast at once on an enemy, the fuse on anything else. The preview grenade follows it too.
enum class GrenadeContact { Ignore, Explode, Fuse };
GrenadeContact GrenadeContactWith(const engine::GameObject* other);

class BaseGrenade : public BaseWeapon {
public:
    static constexpr int kMaxVictims = 10;
    static constexpr float kFuse = 0.5f;
    static constexpr float kHitWordRise = 1.5f;

    std::shared_ptr<const SO_GrenadeStats> baseStats;
    std::string statsPathFormat = "Scriptable Object/Grenade/Grenade Base/grenade_base_lv{0}";
    std::string effectTextPrefab;  // the hit word shown at the blast ("BANG"); empty: none
    int layerVictim = -1;
    bool isExploding = false;
    AttackRecord attackData;
    std::string poolKey;  // the template it was made from

    // A grenade of the template from the grenade pool, or a new one; inactive, or null (logged).
    static BaseGrenade* Create(std::string_view templatePath);
    // The number of grenades waiting in the pool of a template.
    static int PoolCount(std::string_view templatePath);

    void Init(int level) override;
    void ApplyOptions(BaseUnit& /*unit*/) override {}
    void LoadScriptableObject() override;
    void Attack(AttackRecord /*attackData*/) override {}

    void Active(AttackRecord attack, engine::Vector2 startPoint, engine::Vector2 throwForce, engine::GameObject* parent);
    void Deactive();
    // The blast; answers how many enemies it killed (also posted as GrenadeKillEnemyAtOnce).
    int Explode();

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "BaseGrenade"; }

private:
    engine::Coroutine Fuse();
    engine::Rigidbody2D* rigid_ = nullptr;
    std::array<engine::Collider2D*, kMaxVictims> victims_{};
};

}  // namespace game
