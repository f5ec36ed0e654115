// What each kind does its own way: the grenadier's alternation, the officer's throw timer, the
// sniper's two modes, the knife strike, the parachutist's descent, the marine's rise, the
// flame's ticks and the monkey's arm.
#include <algorithm>

#include "enemies/BaseGrenadeEnemy.h"
#include "enemies/EnemyFire.h"
#include "enemies/EnemyFixture.h"
#include "enemies/EnemyRifle.h"
#include "enemies/BaseGunEnemy.h"
#include "enemies/EnemyFlame.h"
#include "enemies/EnemyGeneral.h"
#include "enemies/EnemyGrenade.h"
#include "enemies/EnemyKnife.h"
#include "enemies/EnemyMarine.h"
#include "enemies/EnemyMonkey.h"
#include "enemies/EnemyParachutist.h"
#include "enemies/EnemySniper.h"
#include "enemies/PoisonWater.h"
#include "enemies/TemplatePools.h"
#include "engine/physics/CircleCollider2D.h"

namespace enemies_test {
namespace {

class KindsTest : public EnemyTest {
protected:
    // Counts grenades thrown by watching the enemy-grenade pool's objects come alive.
    int ActiveGrenades() { return CountActive("GrenadeEnemy"); }
};

TEST_F(KindsTest, GrenadierThrowsTwiceThreeSecondsApartThenShootsThreeTimes) {
    Ground();
    auto* e = Spawn<EnemyGrenade>("Enemy/enemy_grenade", {6, 0});
    Immobile(e);
    EXPECT_FALSE(e->isUsingGun);  // every life starts with grenades
    TestPlayer* p = Player({0, 0});
    auto shots = Starts(e, e->Settings().shoot);
    auto throws = Starts(e, e->Settings().throwGrenade);
    Seconds(16);
    std::vector<std::pair<float, std::string>> acts;
    for (float t : *throws) acts.push_back({t, "throw"});
    for (float t : *shots) acts.push_back({t, "shoot"});
    std::sort(acts.begin(), acts.end());
    ASSERT_GE(acts.size(), 7u);
    std::vector<std::string> kinds;
    for (auto& a : acts) kinds.push_back(a.second);
    EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + 7),
              (std::vector<std::string>{"throw", "throw", "shoot", "shoot", "shoot", "throw", "throw"}));
    EXPECT_GE(acts[0].first, 1.0f - 1e-3f);          // ready only 1 s after the switch
    EXPECT_GT(acts[1].first - acts[0].first, 3.0f);  // never sooner than 3 s after the last
    EXPECT_GE(acts[2].first - acts[1].first, 1.5f);  // the throw, 0.5 s, then ready after 1 s
    EXPECT_GT(acts[3].first - acts[2].first, e->stats.AttackRate());
    EXPECT_FALSE(p->taken.empty());  // the grenades land on the soldier
}

TEST_F(KindsTest, OfficerThrowsOnlyWhileHisBulletsMiss) {
    Ground();
    auto* e = Spawn<EnemyGeneral>("Enemy/enemy_general", {6, 0});
    Immobile(e);
    TestPlayer* p = Player({0, 0});
    Frames(2);
    ASSERT_EQ(e->Target(), p);
    // Every bullet hits: the bus tells him so just before the timer would run out.
    int throwsWhileHitting = 0;
    for (int i = 0; i < 60 * 7; ++i) {
        if (i % 60 == 0) {
            AttackData hit(e, 1);
            EventDispatcher::Instance().PostEvent<EventID::EnemyShootHitPlayer>(nullptr, hit);
        }
        Frames(1);
        if (e->flagThrow) ++throwsWhileHitting;
    }
    EXPECT_EQ(throwsWhileHitting, 0);
    // Now they all miss (the soldier leaves the unit table: his bullets find no victim and he
    // keeps his target): a grenade each timeSwitchGrenade.
    registry.RemoveUnit(p);
    std::vector<float> throwStarts;
    bool was = false;
    for (int i = 0; i < 60 * 10; ++i) {
        Frames(1);
        if (e->flagThrow && !was) throwStarts.push_back(BaseEnemy::Now());
        was = e->flagThrow;
    }
    ASSERT_GE(throwStarts.size(), 2u);
    EXPECT_NEAR(throwStarts[1] - throwStarts[0], e->timeSwitchGrenade, 0.1f);  // counted from his last throw
}

TEST_F(KindsTest, SniperSwitchesToTheKnifeUpCloseAndNeverWalks) {
    Ground();
    auto* e = Spawn<EnemySniper>("Enemy/enemy_sniper", {6, 0});
    TestPlayer* p = Player({-2, 0});
    Frames(3);
    ASSERT_EQ(e->Target(), p);
    EXPECT_TRUE(e->isUsingGun);
    EXPECT_FALSE(Playing(e, e->Settings().moveFast));  // he never runs in
    float x = e->transform().position().x;
    Seconds(2);
    EXPECT_NEAR(e->transform().position().x, x, 0.05f);
    auto* awp = dynamic_cast<GunEnemyAWP*>(e->gun);
    ASSERT_NE(awp, nullptr);
    EXPECT_TRUE(awp->IsLaserShown());

    MovePlayer(p, {5.6f, 0});  // inside the near circle
    Frames(3);
    EXPECT_FALSE(e->isUsingGun);
    EXPECT_FALSE(e->gun->gameObject()->activeSelf());
    float before = p->Total();
    Seconds(2.5f);
    EXPECT_GT(p->Total(), before);  // the knife strikes with his ordinary damage

    MovePlayer(p, {-2, 0});
    Frames(3);
    EXPECT_TRUE(e->isUsingGun);  // the rifle comes back at once
    MovePlayer(p, {-40, 0});
    Frames(3);
    EXPECT_EQ(e->Target(), nullptr);  // leaves the far circle: lost at once
    EXPECT_EQ(e->State(), EnemyState::Idle);
    EXPECT_FALSE(awp->IsLaserShown());
}

TEST_F(KindsTest, KnifeSoldierRunsInAndStrikesWhoeverIsInReach) {
    Ground();
    auto* e = Spawn<EnemyKnife>("Enemy/enemy_knife", {5, 0});
    TestPlayer* p = Player({0, 0});
    EXPECT_TRUE(e->Placement().canJump);
    Seconds(4);
    EXPECT_LT(e->transform().position().x, 2.5f);  // he came to the soldier
    EXPECT_FALSE(p->taken.empty());
    EXPECT_FLOAT_EQ(p->taken.front(), e->stats.damage);
}

TEST_F(KindsTest, ParachutistShootsAllTheWayDownAndFallsWhenKilledInTheAir) {
    Ground();
    auto* e = Spawn<EnemyParachutist>("Enemy/enemy_parachutist", {6, 8});
    TestPlayer* p = Player({0, 0});
    EXPECT_TRUE(e->isParachuting);
    EXPECT_TRUE(e->Rigid()->isKinematic());
    float y0 = e->transform().position().y;
    auto shots = Starts(e, e->Settings().shoot);
    int shotsInAir = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        size_t before = shots->size();
        Frames(1);
        if (shots->size() != before && e->isParachuting) ++shotsInAir;
    }
    EXPECT_NEAR(y0 - e->transform().position().y, 3.0f, 0.1f);  // one unit a second
    EXPECT_GE(shotsInAir, 1);
    AttackRecord kill = MakeAttack(p, 10000.0f);
    e->TakeDamage(*kill);
    EXPECT_FALSE(e->Rigid()->isKinematic());  // he drops
    float yDead = e->transform().position().y;
    Seconds(0.5f);
    EXPECT_LT(e->transform().position().y, yDead - 0.3f);

    auto* lands = Spawn<EnemyParachutist>("Enemy/enemy_parachutist", {9, 1});
    Seconds(1.5f);
    EXPECT_FALSE(lands->isParachuting);
    EXPECT_FALSE(lands->Rigid()->isKinematic());
}

TEST_F(KindsTest, MarineIsUntouchableUntilHeHasRisenThenStrikes) {
    Ground();
    TestPlayer* p = Player({0, 0});
    auto* e = dynamic_cast<EnemyMarine*>(EnemyPools::Current().Take("Enemy/enemy_marine"));
    ASSERT_NE(e, nullptr);
    e->SetInvisibleWhenActive(true);
    e->Active(1, {1.5f, -1.5f}, 0.05f);
    registry.AddUnit(e);
    e->SetTarget(p);
    EXPECT_TRUE(e->isImmortal);
    EXPECT_FALSE(e->farSensor()->gameObject()->activeSelf());
    AttackRecord shot = MakeAttack(p, 10000.0f);
    e->TakeDamage(*shot);
    EXPECT_FALSE(e->isDead);
    Seconds(1.0f);  // fade 0.5 s, jump 0.6 s: still rising
    EXPECT_FALSE(e->isAppearDone) << e->transform().position().y;
    Seconds(1.5f);
    EXPECT_TRUE(e->isAppearDone);
    EXPECT_FALSE(e->isImmortal);
    EXPECT_NEAR(e->transform().position().y, 0.05f, 0.2f);
    Seconds(3);
    EXPECT_FALSE(p->taken.empty());
    EventDispatcher::Instance().PostEvent<EventID::BossSubmarineDie>(nullptr);
    EXPECT_FALSE(e->gameObject()->activeSelf());
}

TEST_F(KindsTest, FlameBurnsAndSlowsOnceAndAVictimDyingMidTickHurtsNoOneElse) {
    Ground();
    auto* e = Spawn<EnemyFire>("Enemy/enemy_fire", {4, 0});
    Immobile(e);
    // A soldier whose modifiers are counted.
    struct Counting : TestPlayer {
        int slows = 0;
        void AddModifier(const ModifierData&) override { ++slows; }
        void RemoveModifier(const ModifierData&) override { --slows; }
    };
    GameObject* g = scene().CreateGameObject("Player");
    g->SetTag(StaticValue::TAG_PLAYER);
    g->transform().SetPosition({2.5f, 0});
    g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    for (float y : {0.5f, 1.2f}) {  // two colliders of one soldier inside the flame
        GameObject* c = scene().CreateGameObject("Part", g);
        c->transform().SetLocalPosition({0, y});
        c->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    }
    auto* p = g->AddComponent<Counting>();
    auto s = std::make_shared<SO_BaseUnitStats>();
    s->_hp = 1000;
    p->baseStats = s;
    p->stats.Init(s.get());
    registry.AddUnit(p);
    Frames(3);
    ASSERT_NE(e->fire, nullptr);
    EXPECT_TRUE(e->fire->isActive);
    EXPECT_EQ(p->slows, 1);  // one slow for one unit, however many colliders
    float tick = e->fire->timeApplyDamage;
    ASSERT_GT(tick, 0);
    Seconds(tick * 3.5f);
    EXPECT_GE(p->taken.size(), 2u);
    // The flame burns on while its owner dies, and still reaches the soldier.
    AttackRecord kill = MakeAttack(p, 10000.0f);
    e->TakeDamage(*kill);
    size_t n = p->taken.size();
    Seconds(tick * 1.2f);
    EXPECT_GT(p->taken.size(), n);
    MovePlayer(p, {-30, 0});
    Frames(3);
    EXPECT_EQ(p->slows, 0);  // the slow leaves with him
}

TEST_F(KindsTest, PoisonPoolSkipsRidersAndTheDeadAndBurnsPerTick) {
    Ground();
    GameObject* pool = Block("Pool", {0, 0.5f}, {6, 1}, "Default");
    pool->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* water = pool->AddComponent<PoisonWater>();
    TestPlayer* rider = Player({-2, 0.2f});
    rider->isOnVehicle = true;
    auto* a = Spawn<EnemyRifle>("Enemy/enemy_rifle", {0, 0.05f});
    auto* b = Spawn<EnemyRifle>("Enemy/enemy_rifle", {1.5f, 0.05f});
    Immobile(a);
    Immobile(b);
    a->isImmortal = false;
    Frames(3);
    EXPECT_EQ(water->victims.size(), 2u);  // the rider never enters the list
    // The first victim dies in the first burn; the second is burnt as usual.
    a->stats.hp = water->damagePerSecond * 0.5f;
    float bHp = b->stats.hp;
    Seconds(water->timeApplyDamage + 0.1f);
    EXPECT_TRUE(a->isDead);
    EXPECT_EQ(water->victims.size(), 1u);
    EXPECT_FLOAT_EQ(b->stats.hp, bHp - water->damagePerSecond);
    EXPECT_TRUE(rider->taken.empty());
}

TEST_F(KindsTest, MonkeyHitsOnlyThroughItsArmOncePerStrike) {
    Ground();
    auto* e = Spawn<EnemyMonkey>("Enemy/enemy_monkey", {3, 0});
    TestPlayer* p = Player({0, 0});
    ASSERT_NE(e->colliderArm(), nullptr);
    EXPECT_FALSE(e->colliderArm()->enabled());
    int strikes = 0;
    bool was = false;
    for (int i = 0; i < 60 * 6; ++i) {
        Frames(1);
        if (e->IsAttacking() && !was) ++strikes;
        was = e->IsAttacking();
        if (!e->IsAttacking()) {
            EXPECT_FALSE(e->colliderArm()->enabled());
        }
    }
    ASSERT_GE(strikes, 1);
    EXPECT_FALSE(p->taken.empty());
    EXPECT_LE(p->taken.size(), static_cast<size_t>(strikes));  // at most one hit per strike
}

}  // namespace
}  // namespace enemies_test
