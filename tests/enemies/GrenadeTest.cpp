// The soldier's grenade: the fuse, the falloff over two victims and the kills of one blast.
#include "enemies/EnemyFixture.h"
#include "enemies/EnemyRifle.h"
#include "weapons/AreaFalloff.h"
#include "weapons/grenades/BaseGrenade.h"

namespace enemies_test {
namespace {

class GrenadeTest : public EnemyTest {
protected:
    BaseGrenade* Throw(Vector2 at, float damage, float radius, Vector2 force = {0, 0}) {
        BaseGrenade* g = BaseGrenade::Create("Grenade/grenade_500");
        EXPECT_NE(g, nullptr);
        g->Init(1);
        record = MakeAttack(player, damage, radius, false, WeaponType::Grenade, -1);
        g->Active(record, at, force, nullptr);
        return g;
    }
    void SetUp() override {
        EnemyTest::SetUp();
        player = Player({-20, 0});
        RegisterListener<EventID::GrenadeKillEnemyAtOnce>(player, [this](int k) { kills.push_back(k); });
    }
    TestPlayer* player = nullptr;
    AttackRecord record;
    std::vector<int> kills;
};

TEST_F(GrenadeTest, TwoEnemiesInOneBlastTakeTheCompoundedFalloff) {
    Ground();
    auto* a = Spawn<EnemyRifle>("Enemy/enemy_rifle", {1.0f, 0});
    auto* b = Spawn<EnemyRifle>("Enemy/enemy_rifle", {2.0f, 0});
    a->stats.hp = b->stats.hp = 1000;
    a->stats.maxHp = b->stats.maxHp = 1000;
    BaseGrenade* g = Throw({0, 1}, 100, 3);
    Vector2 p = g->transform().position();
    float fa = AreaFalloff::Fraction(Vector2::Distance(p, a->BodyCenterPoint().position()), 3);
    float fb = AreaFalloff::Fraction(Vector2::Distance(p, b->BodyCenterPoint().position()), 3);
    g->Explode();
    float first = 100 * (1 - 0.4f * fa);
    EXPECT_NEAR(1000 - a->stats.hp, first, 0.01f);
    EXPECT_NEAR(1000 - b->stats.hp, first * (1 - 0.4f * fb), 0.01f);
    EXPECT_EQ(kills, std::vector<int>{0});  // posted also when nobody died
    EXPECT_FALSE(g->gameObject()->activeSelf());
    EXPECT_EQ(BaseGrenade::PoolCount("Grenade/grenade_500"), 1);
}

TEST_F(GrenadeTest, KillsCountTheDistinctEnemiesThisBlastEnded) {
    Ground();
    auto* a = Spawn<EnemyRifle>("Enemy/enemy_rifle", {0.5f, 0});
    auto* corpse = Spawn<EnemyRifle>("Enemy/enemy_rifle", {-0.5f, 0});
    AttackRecord before = MakeAttack(player, 10000.0f);
    corpse->TakeDamage(*before);  // already dead: its death animation still plays in the blast
    ASSERT_TRUE(corpse->isDead);
    corpse->SetColliderLayers(true);
    BaseGrenade* g = Throw({0, 1}, 10000, 3);
    g->Explode();
    EXPECT_TRUE(a->isDead);
    // Body and foot of the living one are both in the blast: one kill; the corpse counts none.
    EXPECT_EQ(kills, std::vector<int>{1});
}

TEST_F(GrenadeTest, GroundContactLightsAHalfSecondFuseAnEnemyContactExplodesAtOnce) {
    Ground();
    auto* far = Spawn<EnemyRifle>("Enemy/enemy_rifle", {8, 0});
    Immobile(far);
    BaseGrenade* g = Throw({0, 0.2f}, 1, 2);
    Frames(10);  // it lands
    ASSERT_TRUE(g->isExploding);
    EXPECT_TRUE(kills.empty());
    Seconds(0.4f);
    EXPECT_TRUE(kills.empty());
    Seconds(0.3f);
    EXPECT_EQ(kills.size(), 1u);

    // Thrown straight at an enemy's foot: no fuse.
    BaseGrenade* h = Throw({8, 0.3f}, 1, 2, {0, -0.5f});
    Frames(3);
    EXPECT_EQ(kills.size(), 2u);
    EXPECT_FALSE(h->gameObject()->activeSelf());
}

}  // namespace
}  // namespace enemies_test
