// Shooting, stun and death of an enemy: fire gating on the aim and the shoot event, the pending
// readiness dropped with the aim, stun against the run's freeze, the death order and one UnitDie.
#include "enemies/EnemyFixture.h"
#include "enemies/EnemyRifle.h"

namespace enemies_test {
namespace {

class CombatTest : public EnemyTest {
protected:
    EnemyRifle* StandingRifle(Vector2 pos) {
        auto* e = Spawn<EnemyRifle>("Enemy/enemy_rifle", pos);
        Immobile(e);
        return e;
    }
};

TEST_F(CombatTest, ShotsWaitForTheAimAndLeaveOnTheShootEventAtTheAttackRate) {
    Ground();
    EnemyRifle* e = StandingRifle({4, 0});
    TestPlayer* p = Player({-2, 0});
    auto shots = Starts(e, e->Settings().shoot);
    const std::vector<float>& starts = *shots;
    int bulletsAtStart = -1, bulletsLater = -1;
    for (int i = 0; i < 60 * 6; ++i) {
        size_t before = starts.size();
        Frames(1);
        if (before == 0 && starts.size() == 1)
            bulletsAtStart = CountActive("BulletRifle") + static_cast<int>(p->taken.size());
        if (starts.size() == 1 && bulletsLater < 0 && BaseEnemy::Now() - starts[0] > 0.1f)
            bulletsLater = CountActive("BulletRifle") + static_cast<int>(p->taken.size());
    }
    ASSERT_GE(starts.size(), 3u);
    EXPECT_GE(starts[0], 1.0f - 1e-3f);  // aim pose 0.5 s, then half a second to settle
    EXPECT_EQ(bulletsAtStart, 0);        // the animation starts; the bullet waits for its event
    EXPECT_EQ(bulletsLater, 1);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_GT(starts[i] - starts[i - 1], e->stats.AttackRate());
    EXPECT_FALSE(p->taken.empty());
}

TEST_F(CombatTest, LosingTheAimDropsTheReadinessStillPending) {
    Ground();
    EnemyRifle* e = StandingRifle({4, 0});
    TestPlayer* p = Player({-2, 0});
    auto shots = Starts(e, e->Settings().shoot);
    Seconds(0.7f);  // aim done at 0.5; readiness due at 1.0
    ASSERT_TRUE(shots->empty());
    MovePlayer(p, {-40, 0});
    Frames(2);
    ASSERT_EQ(e->Target(), nullptr);
    MovePlayer(p, {-2, 0});
    Frames(2);
    ASSERT_EQ(e->Target(), p);
    Seconds(0.5f);  // past the old due time, before the new aim has settled
    EXPECT_TRUE(shots->empty());
    Seconds(0.8f);
    EXPECT_EQ(shots->size(), 1u);  // the new aim settled: the first shot
}

TEST_F(CombatTest, StunHoldsTheEnemyAndItsEndDoesNotWakeAFrozenOne) {
    Ground();
    EnemyRifle* e = Spawn<EnemyRifle>("Enemy/enemy_rifle", {4, 0});
    const float spawned = BaseEnemy::Now();
    e->GetStun(1);
    EXPECT_TRUE(e->isStun);
    EXPECT_TRUE(e->effectStun()->activeSelf());
    EXPECT_FALSE(e->CanThinkNow());
    Seconds(0.5f);
    e->GetStun(5);                                  // a second stun while stunned is ignored
    e->Holds().SetFrozen(true);                      // the run freezes every unit meanwhile
    Seconds(0.6f);
    EXPECT_FALSE(e->isStun);
    EXPECT_FALSE(e->effectStun()->activeSelf());
    EXPECT_FALSE(e->CanThinkNow());
    e->Holds().SetFrozen(false);
    EXPECT_TRUE(e->CanThinkNow());
    // No frame step while stunned or frozen: the idle pause before the first patrol (1 to 2 s)
    // counts only from now, 1.1 s after the spawn.
    for (int i = 0; i < 60 * 3 && e->State() == EnemyState::Idle; ++i) Frames(1);
    ASSERT_EQ(e->State(), EnemyState::Patrol);
    EXPECT_GE(BaseEnemy::Now() - spawned, 2.05f);

    // A mini boss is never stunned (nor are final bosses and vehicles: see their tests).
    Seconds(0.1f);
    EnemyPlacement mini = e->Placement();
    mini.isMiniBoss = true;
    e->Place(mini);
    e->GetStun(1);
    EXPECT_FALSE(e->isStun);
    EXPECT_TRUE(e->CanThinkNow());
}

TEST_F(CombatTest, DeathPostsItsKillThenOneUnitDieDropsAndGoesBackToItsPool) {
    Ground();
    TestPlayer* p = Player({-30, 0});
    EnemyRifle* e = Spawn<EnemyRifle>("Enemy/enemy_rifle", {4, 0});
    EnemyPlacement worth = e->Placement();
    worth.bounty = 3;
    e->Place(worth);
    std::vector<std::string> order;
    RegisterListener<EventID::KillEnemyRifle>(p, [&] { order.push_back("kill"); });
    RegisterListener<EventID::UnitDie>(p, [&](const UnitDieData& d) {
        order.push_back(d.Unit() == e ? "die" : "other");
        EXPECT_TRUE(d.attackData.has_value());
    });
    AttackRecord shot = MakeAttack(p, 1000.0f);
    e->TakeDamage(*shot);
    e->TakeDamage(*shot);
    e->TakeDamage(50.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"kill", "die"}));
    EXPECT_TRUE(e->isDead);
    EXPECT_EQ(e->State(), EnemyState::Die);
    EXPECT_EQ(e->bodyColliderObject()->layer(), StaticValue::LAYER_DEFAULT);
    EXPECT_FALSE(e->farSensor()->gameObject()->activeSelf());
    Frames(1);
    int coins = CountActive("ItemCoin");
    EXPECT_GE(coins, 2);
    EXPECT_LE(coins, 3);

    Seconds(1.0f);  // the death animation
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(EnemyPools::Current().Count("Enemy/enemy_rifle"), 1);
    EXPECT_EQ(registry.GetUnit(e->gameObject()), nullptr);

    // The same object comes back as a new rifleman.
    auto* again = Spawn<EnemyRifle>("Enemy/enemy_rifle", {6, 0});
    EXPECT_EQ(again, e);
    EXPECT_FALSE(again->isDead);
    EXPECT_EQ(again->State(), EnemyState::Idle);
    EXPECT_FLOAT_EQ(again->HpPercent(), 1);
    EXPECT_EQ(again->Placement().bounty, 0);
    EXPECT_EQ(again->Target(), nullptr);
    EXPECT_EQ(again->bodyColliderObject()->layer(), StaticValue::LAYER_BODY_ENEMY());
    EXPECT_NE(again->Rigid(), nullptr);  // its parts are found again after the pool renewed it
    EXPECT_TRUE(again->farSensor()->gameObject()->activeSelf());
}

TEST_F(CombatTest, SpawnRecordsWorkOnlyInTheCampaign) {
    Ground();
    EnemySpawnData d;
    d.id = 0;
    d.position = {3, 0};
    d.zoneId = 2;
    d.packId = 3;
    d.isMainUnit = true;
    d.isCanMove = false;
    d.bounty = 7;
    d.items = {{ItemDropType::Health, 0, 40}};
    BaseEnemy* e = EnemyRoster::SpawnFromData(d);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ZoneId(), 2);
    EXPECT_EQ(e->Placement().packId, 3);
    EXPECT_TRUE(e->IsMainUnit());
    EXPECT_FALSE(e->Placement().canMove);
    EXPECT_EQ(e->Placement().bounty, 7);
    ASSERT_EQ(e->Placement().itemDropList.size(), 1u);
    EXPECT_EQ(e->level, StaticCampaignStageTable::GetLevelEnemy("1.1", Difficulty::Normal));
    EXPECT_EQ(registry.GetUnit(e->gameObject()), e);

    GameData::Instance().mode = GameMode::Survival;
    EXPECT_EQ(EnemyRoster::SpawnFromData(d), nullptr);
    EXPECT_EQ(EnemyRoster::GetFromPool(99), nullptr);  // "Enemy id not in list prefabs=99"
}

}  // namespace
}  // namespace enemies_test
