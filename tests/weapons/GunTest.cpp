// Ammunition, the cross burst, fans and the stun roll of the guns.
#include "foundation/EventDispatcher.h"
#include "weapons/GunTeslaMini.h"
#include "weapons/WeaponFixture.h"

namespace weapons_test {
namespace {

// The counter and the token are per test, since gtest builds a fresh fixture each time, so
// outOfAmmo starts from 0 in every gun test.
class GunTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // The dispatcher is reached through a shared Instance() and the lambda holds `this`. The
        // token is kept so that TearDown can remove exactly this listener before the fixture is
        // destroyed.
        token_ = EventDispatcher::Instance().RegisterListener<EventID::OutOfAmmo>(nullptr, [this] { ++outOfAmmo; });
    }
    void TearDown() override {
        EventDispatcher::Instance().RemoveListener(EventID::OutOfAmmo, token_);
        WeaponTest::TearDown();
    }
    int outOfAmmo = 0;
    ListenerToken token_ = 0;
};

TEST_F(GunTest, LimitedAmmunitionFiresItsLastRoundAndNeverGoesBelowZero) {
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    DiscreteGun* gun = MountGun(player, "Bullet/bullet_famas", 5, false);
    for (int shot = 1; shot <= 5; ++shot) gun->Attack(MakeAttack(player, 1.0f));
    EXPECT_EQ(Bullets("BulletFamasGun"), 5) << "every round fires, the last one too";
    EXPECT_EQ(gun->ammo, 0);
    EXPECT_EQ(outOfAmmo, 0);
    gun->Attack(MakeAttack(player, 1.0f));
    gun->Attack(MakeAttack(player, 1.0f));
    EXPECT_EQ(Bullets("BulletFamasGun"), 5);
    EXPECT_EQ(gun->ammo, 0);
    EXPECT_EQ(outOfAmmo, 2) << "each empty attempt is reported";
    // One number is shown per round fired, and it is the count after the shot: 5 rounds give 4
    // down to 0. The two empty attempts add nothing, which is why the list ends with a single 0.
    EXPECT_EQ(services.ammoShown, (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST_F(GunTest, UnlimitedAmmunitionNeverCountsNorReports) {
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    // Ammo is 0 on purpose: the infinite flag has to win over an empty magazine, or not even the
    // first of the four shots would leave.
    DiscreteGun* gun = MountGun(player, "Bullet/bullet_uzi", 0, true);
    for (int i = 0; i < 4; ++i) gun->Attack(MakeAttack(player, 1.0f));
    EXPECT_EQ(Bullets("BulletUzi"), 4);
    EXPECT_EQ(gun->ammo, 0);
    EXPECT_EQ(outOfAmmo, 0);
    EXPECT_TRUE(services.ammoShown.empty());
}

TEST_F(GunTest, CrossBurstFansUpwardAndSpendsAtMostWhatIsLeft) {
    struct Case {
        int ammo;
        bool supports;
        int fired, ammoAfter;
    } cases[] = {{10, true, 3, 7}, {2, true, 2, 0}, {10, false, 0, 10}};  // a plain gun spends nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ammo) + (c.supports ? " cross" : " plain"));
        TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
        DiscreteGun* gun = MountGun(player, "Bullet/bullet_m4", c.ammo, false);
        gun->spec.crossBurst = c.supports;
        GameObject* cross = scene().CreateGameObject("cross");
        cross->transform().SetRotation(10);
        // Bullets of an earlier case may still be flying, so only the difference counts. The
        // second case leaves two in flight, so the third starts with before = 2 and must stay at
        // 2.
        int before = Bullets("BulletMachineGunM4");
        gun->ReleaseCrossBullets(MakeAttack(player, 1.0f), cross->transform(), true);
        EXPECT_EQ(Bullets("BulletMachineGunM4") - before, c.fired);
        EXPECT_EQ(gun->ammo, c.ammoAfter);
        if (c.fired == 3) {
            std::vector<float> angles;
            for (BaseBullet* b : scene().FindObjectsOfType<BaseBullet>())
                if (b->IsInFlight()) angles.push_back(b->transform().rotation());
            // The order in which the scene returns its bullets is not part of the rule, so the
            // angles are sorted first. The fan starts at the transform's own 10 degrees and climbs
            // in steps of 22.5: 10, 32.5, 55.
            std::sort(angles.begin(), angles.end());
            ASSERT_EQ(angles.size(), 3u);
            EXPECT_NEAR(angles[0], 10, 1e-3);
            EXPECT_NEAR(angles[1], 32.5f, 1e-3);
            EXPECT_NEAR(angles[2], 55, 1e-3);
            for (BaseBullet* b : scene().FindObjectsOfType<BaseBullet>()) b->Deactive();
        }
    }
    EXPECT_EQ(outOfAmmo, 0);
}

TEST_F(GunTest, SpreadFiresFiveSharingOneRecordAndOneRound) {
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    DiscreteGun* gun = MountGun(player, "Bullet/bullet_spread", 3, false);
    // Five angles cost one round, not five: ammo goes from 3 to 2.
    gun->spec.spreadAngles = {-20, -10, 0, 10, 20};
    AttackRecord shot = MakeAttack(player, 1.0f);
    gun->Attack(shot);
    int sharing = 0;
    for (BaseBullet* b : scene().FindObjectsOfType<BaseBullet>())
        if (b->IsInFlight() && b->attackData == shot) ++sharing;
    EXPECT_EQ(sharing, 5);
    EXPECT_EQ(gun->ammo, 2);
}

TEST(GunStunTest, StunChanceOfZeroNeverStunsAndHundredAlways) {
    // A fixed seed makes each run draw the same sequence. A thousand draws per end give a
    // comparison that is off by one at 0 or 100 a good chance to show up.
    engine::Random random(5);
    int zero = 0, full = 0;
    for (int i = 0; i < 1000; ++i) {
        zero += GunTeslaMini::RollStun(0, random) ? 1 : 0;
        full += GunTeslaMini::RollStun(100, random) ? 1 : 0;
    }
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(full, 1000);
}

TEST_F(GunTest, GunRecordRollsWithTheWeaponAssetBonus) {
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    DiscreteGun* gun = MountGun(player, "Bullet/bullet_uzi", 0, true);
    auto asset = std::make_shared<SO_GunStats>();
    asset->_criticalDamageBonus = 50;
    gun->baseStats = asset;
    gun->id = 2;
    // The expected damage is 4 * (1 + 50 / 100) = 6, with the 50 taken from the asset. Had the
    // player's 900 been used instead, the result would be 40.
    player->stats.damage = 4;
    // A rate of 100 makes the critical hit certain and the later 0 rules it out, so neither check
    // depends on a lucky roll.
    player->stats.criticalRate = 100;
    player->stats.criticalDamageBonus = 900;  // accumulated; plays no part
    AttackRecord r = gun->MakeGunAttack(*player, WeaponType::NormalGun);
    EXPECT_TRUE(r->isCritical);
    EXPECT_FLOAT_EQ(r->damage, 6);
    EXPECT_EQ(r->weaponId, 2);
    player->stats.criticalRate = 0;
    EXPECT_FALSE(gun->MakeGunAttack(*player, WeaponType::NormalGun)->isCritical);
}

}  // namespace
}  // namespace weapons_test
