#pragma once
// The tank boss: drives into the arena, then fires its cannon rocket; a hit brings a plasma
// phase, a miss a charge at the soldier (or plasma when he is close); in rage (below half
// health) a miss brings up to three charges in a row.
#include <string>

#include "enemies/bosses/BaseBoss.h"

namespace game {

class BossMegatankColliderWheel;

class BossMegatank : public BaseBoss {
public:
    static constexpr float kEntranceTime = 3;
    static constexpr float kGoreTime = 1;
    static constexpr float kGoreRange = 2;
    static constexpr int kMaxChainedGore = 1;  // charges chained after the first, minus one

    // Authored.
    std::string bulletPlasmaPrefab = "Bullet/bullet_plasma", rocketPrefab = "Boss/rocket_boss_megatank";
    std::string muzzlePlasmaPrefab, dustMuzzlePrefab;
    std::string aimPlasmaName = "AimPlasma", firePointPlasmaName = "FirePointPlasma",
                muzzlePointPlasmaName = "MuzzlePointPlasma", firePointCannonName = "FirePointCannon",
                muzzlePointCannonName = "MuzzlePointCannon";
    engine::Vector2 cannonFireDirection{1, 1};
    std::string cannonShoot = "cannon_shoot", gunShoot = "gun_shoot", preGore = "pre_gore", gore1 = "gore1",
                gore2 = "gore2";
    std::string soundPregore, soundGore, soundPlasma, soundCannon;

    // State.
    bool isMovingToBase = true;
    bool flagCannon = true;
    bool flagPlasma = false;
    engine::Vector2 destinationGore{};
    float countGunPlasma = 0;
    int countGoreTime = 0;
    // Counts of what the boss did, for the fight's own bookkeeping and its tests.
    int cannonShots = 0, plasmaShots = 0, goreCount = 0;

    BossMegatankColliderWheel* colWheel() const { return wheel_; }

    // Phases.
    void MoveToBase();
    void ActiveCannon();
    void ActivePlasma();
    void ActiveGore();
    void OnCannonMissPlayer();
    void ShootPlasma();
    void ShootCannon();
    // The plasma shot interval of the moment: the attack rate above half health, the rage
    // rate (shots per second, like the attack rate's source) at half and below.
    float PlasmaInterval() const;
    float PlasmaDamage() const;
    float RocketDamage() const;
    float GoreDamage() const;
    float PlasmaSpeed() const;

    // BaseEnemy.
    void Awake() override;
    void LoadScriptableObject() override;
    void Renew() override;
    void UpdateDirection() override;
    void Attack() override;
    void Configure(const engine::Json& fields) override;

protected:
    void BossStep() override;
    void OnBossAnimationCompleted(const std::string& animation) override;

private:
    const SO_BossMegatankStats* Stats() const;
    void Gore();
    engine::GameObject* Spawn(engine::GameObject*& instance, const std::string& prefab, engine::GameObject* point);
    engine::GameObject *aimPlasma_ = nullptr, *firePointPlasma_ = nullptr, *muzzlePointPlasma_ = nullptr,
                       *firePointCannon_ = nullptr, *muzzlePointCannon_ = nullptr, *muzzlePlasma_ = nullptr,
                       *dustMuzzle_ = nullptr;
    BossMegatankColliderWheel* wheel_ = nullptr;
};

}  // namespace game
