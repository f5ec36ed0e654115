#pragma once
// Units fixture plus the weapon kinds registered, the shape-art templates and helpers that
// build a gun on a shooter or fire one projectile kind straight at a spot.
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderComponents.h"
#include "units/UnitFixture.h"
#include "weapons/BaseBullet.h"
#include "weapons/DiscreteGun.h"
#include "weapons/ProjectilePools.h"
#include "weapons/WeaponComponents.h"

namespace weapons_test {

using namespace units_test;

class WeaponTest : public UnitTest {
protected:
    WeaponTest() : UnitTest(game::test::GamePart::Weapons) {}
    ProjectilePools& pools() { return scene().Service<ProjectilePools>(); }

    // A box collider on `owner` (or a new object) tagged `tag`.
    engine::BoxCollider2D* Box(GameObject* owner, bool trigger = false) {
        auto* box = owner->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(trigger);
        return box;
    }
    // A projectile of `path` fired by `attacker` from `from` toward +x.
    template <class B = BaseBullet>
    B* Fire(const std::string& path, BaseUnit* attacker, float damage, Vector2 from = {0, 0}, float speed = 0) {
        auto* b = pools().Take<B>(path);
        EXPECT_NE(b, nullptr) << path;
        if (b == nullptr) return nullptr;
        GameObject* point = scene().CreateGameObject("release");
        point->transform().SetPosition(from);
        b->Active(MakeAttack(attacker, damage), point->transform(), speed, nullptr);
        return b;
    }
    // A gun of kind `G` in the hands of `shooter`, with statistics set in place of an asset.
    template <class G = DiscreteGun>
    G* MountGun(BaseUnit* shooter, const std::string& bullet, int ammo, bool infinite) {
        GameObject* g = scene().CreateGameObject("gun", shooter->gameObject());
        scene().CreateGameObject("FirePoint", g)->transform().SetLocalPosition({0.5f, 0});
        G* gun = g->AddComponent<G>();
        gun->bulletPrefab = bullet;
        gun->bulletSpeed = 0;
        gun->ammo = ammo;
        gun->isInitialized = true;
        gun->isInfinityAmmo = infinite;
        return gun;
    }
    int Bullets(const std::string& kind) const {
        int n = 0;
        for (BaseBullet* b : scene().FindObjectsOfType<BaseBullet>())
            if (b->kindName == kind && b->IsInFlight()) ++n;
        return n;
    }
};

}  // namespace weapons_test
