// The walker boss: entrance and introduction, its phase sequence, the stamp and the crash
// landing, the foot's share of damage, the damage skins and the end of the fight.
#include "enemies/bosses/BossFixture.h"
#include "enemies/bosses/BossMegatron.h"
#include "enemies/bosses/BossMegatronColliderGround.h"
#include "engine/anim/SkeletonAnimation.h"

namespace enemies_test {
namespace {

class BossMegatronTest : public BossTest {
protected:
    // The two boss points share x 3 and differ in height, 6 and 0; the entrance test expects the
    // boss at y 0 two seconds later, so it comes down between them.
    BossMegatron* Arena(Vector2 playerAt) {
        Ground(-40, 40);
        player = Player(playerAt, 1e7f);
        return MakeBoss<BossMegatron>(StaticValue::ID_BOSS_MEGATRON, {3, 6}, {3, 0}, player);
    }
    // Null until Arena runs, and replaced by each further call.
    TestPlayer* player = nullptr;
};

TEST_F(BossMegatronTest, EntranceWaitsForTheIntroductionInTheCampaignButNotInSurvival) {
    for (GameMode mode : {GameMode::Campaign, GameMode::Survival}) {
        SetUp();
        GameData::Instance().mode = mode;
        // With this off the test posts ShowInfoBossDone itself, so the waiting state can be looked
        // at before the fight starts.
        autoCloseInfo = false;
        BossMegatron* b = Arena({-4, 0});
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->head()->activeSelf());
        EXPECT_FALSE(b->foot()->activeSelf());
        bool campaign = mode == GameMode::Campaign;
        char first = 0;
        // Ends at the first armed phase or after five seconds; on a timeout first stays 0 and the
        // check for 'S' below fails.
        for (int i = 0; i < 60 * 5 && first == 0; ++i) {
            Frames(1);
            if (i == 60 * 2) {
                // Landed and waiting: in the campaign only the closed panel starts the fight.
                EXPECT_NEAR(b->transform().position().y, 0, 0.05f);
                EXPECT_EQ(Events("ShowInfo"), campaign ? 1 : 0);
                EXPECT_EQ(Events("FinalBossStart"), campaign ? 0 : 1);
                EXPECT_EQ(b->foot()->activeSelf(), !campaign);
                if (campaign) {
                    // No frame is stepped between this post and the checks after it, so the start
                    // event and the head must come from the handler itself.
                    EventDispatcher::Instance().PostEvent<EventID::ShowInfoBossDone>(nullptr);
                    EXPECT_EQ(Events("FinalBossStart"), 1);
                    EXPECT_TRUE(b->head()->activeSelf());
                }
            }
            if (b->IsPhaseArmed()) first = b->flagShoot ? 'S' : '?';
        }
        EXPECT_EQ(first, 'S') << "the volley is the first phase";
        TearDown();
    }
}

TEST_F(BossMegatronTest, PhasesNeverRepeatDirectlyAndEachSeriesHasOneOrTwoActs) {
    BossMegatron* b = Arena({-3, 0});
    ASSERT_NE(b, nullptr);
    std::vector<char> phases;
    std::vector<int> seriesLengths;
    bool wasReady = false;
    for (int i = 0; i < 60 * 90 && phases.size() < 14; ++i) {
        Frames(1);
        bool ready = b->IsPhaseArmed();
        // Only the step from not armed to armed counts, so a phase that stays armed for many
        // frames is recorded once.
        if (ready && !wasReady) {
            char p = b->flagShoot ? 'S' : b->flagSmash ? 'M' : b->flagJump ? 'J' : '?';
            phases.push_back(p);
            // The series length is read on the frame the phase arms; a jump has no series and adds
            // nothing.
            if (p == 'S') seriesLengths.push_back(b->totalBulletShoot);
            if (p == 'M') seriesLengths.push_back(b->totalSmash);
        }
        wasReady = ready;
    }
    ASSERT_GE(phases.size(), 8u);
    EXPECT_EQ(phases.front(), 'S');
    for (size_t i = 1; i < phases.size(); ++i) {
        EXPECT_NE(phases[i], '?');
        EXPECT_NE(phases[i], phases[i - 1]) << "phase " << i;
    }
    for (int n : seriesLengths) EXPECT_TRUE(n == 1 || n == 2) << n;
    // Volleys and stamps taking turns would already satisfy the no-repeat rule, so the jump and
    // the stamp are each looked for by name.
    EXPECT_NE(std::find(phases.begin(), phases.end(), 'J'), phases.end());
    EXPECT_NE(std::find(phases.begin(), phases.end(), 'M'), phases.end());
}

TEST_F(BossMegatronTest, LandingKeepsTwoInsideTheCameraEdges) {
    struct Case {
        float target, offset, expect;
    };
    // The landing point is target plus offset, held between -10 and 10: -11 - 2 = -13 becomes -10,
    // 11.5 + 2 = 13.5 becomes 10, while 9 + 0.5 = 9.5 passes unchanged.
    for (Case c : {Case{0, 1.5f, 1.5f}, Case{-11, -2, -10}, Case{11.5f, 2, 10}, Case{9, 0.5f, 9.5f}}) {
        EXPECT_FLOAT_EQ(BossMegatron::LandingX(c.target, c.offset), c.expect) << c.target << " " << c.offset;
    }
}

TEST_F(BossMegatronTest, ACrashLandingHurtsOnceAndOnlyTheSoldierUnderIt) {
    BossMegatron* b = Arena({-2, 0});
    ASSERT_TRUE(StepUntil([&] { return b->IsPhaseArmed(); }, 4));
    b->flagShoot = false;
    // Hits taken before the jump are left out of the count.
    int before = static_cast<int>(player->taken.size());
    b->ActiveJump();
    ASSERT_TRUE(StepUntil([&] { return b->effectWarningPoint()->activeSelf(); }, 6));
    float landX = b->lastLandingX;
    // The landing point may lie up to 2 to either side of the soldier, who stands at x -2.
    EXPECT_NEAR(landX, -2, 2.01f);
    EXPECT_NEAR(b->effectWarningPoint()->transform().position().x, landX, 1e-4f);
    player->transform().SetPosition({landX, 0});  // right under it
    ASSERT_TRUE(StepUntil([&] { return !b->effectWarningPoint()->activeSelf(); }, 3));
    // A few frames more, so that a second hit from the same landing would show in the count.
    Frames(5);
    const auto* s = dynamic_cast<const SO_BossMegatronStats*>(b->baseStats.get());
    int hits = 0;
    // Hits are told apart by their exact amount, so damage from another source does not count as a
    // landing.
    for (size_t i = static_cast<size_t>(before); i < player->taken.size(); ++i) hits += player->taken[i] == s->JumpDamage();
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(b->colliderCheckGround()->gameObject()->activeSelf());
}

TEST_F(BossMegatronTest, AStampHitsOncePerStamp) {
    BossMegatron* b = Arena({-1, 0});
    ASSERT_TRUE(StepUntil([&] { return b->IsPhaseArmed(); }, 4));
    b->flagShoot = false;
    b->ActiveSmash();
    const auto* s = dynamic_cast<const SO_BossMegatronStats*>(b->baseStats.get());
    // The soldier stands in the stamp zone for the whole series.
    int stamps = 0;
    bool was = false;
    for (int i = 0; i < 60 * 6; ++i) {
        Frames(1);
        // Counts the start of each stamp, not the frames it lasts.
        if (b->IsSmashing() && !was) ++stamps;
        was = b->IsSmashing();
        // Keep him on the stamping foot, whichever way the boss faces.
        GameObject* zone = b->gameObject()->FindDescendant("StampZone");
        player->transform().SetPosition({zone->transform().position().x, 0});
        // Leaves only when a stamp has been seen, none is pending or running, and the series has
        // reached its planned number.
        if (stamps > 0 && !b->flagSmash && !b->IsSmashing() && b->countSmash >= b->totalSmash) break;
    }
    ASSERT_GE(stamps, 1);
    int hits = 0;
    for (float t : player->taken) hits += t == s->SmashDamage();
    EXPECT_EQ(hits, stamps);
}

TEST_F(BossMegatronTest, TheFootPassesEightyPercentAndTheSkinFollowsHealth) {
    BossMegatron* b = Arena({-4, 0});
    // The foot is inactive until the fight starts, and the registry lookup below needs it shown.
    ASSERT_TRUE(StepUntil([&] { return b->foot()->activeSelf(); }, 4));
    BaseUnit* foot = registry.GetUnit(b->foot());
    ASSERT_NE(foot, nullptr) << "a shown foot is a registered unit";
    float hp = b->stats.hp;
    AttackData viaFoot(player, 100);
    foot->TakeDamage(viaFoot);
    EXPECT_FLOAT_EQ(hp - b->stats.hp, 80);
    AttackData direct(player, 100);
    b->TakeDamage(direct);
    // Measured from the same starting health: 80 through the foot plus the full 100 of the direct
    // hit.
    EXPECT_FLOAT_EQ(hp - b->stats.hp, 180);

    struct Case {
        float hp;
        const char* skin;
    };
    engine::SkeletonAnimation* sk = b->skeletonAnimation();
    // Health is set one point above the wanted share and the hit of 1 brings it down to it. At
    // exactly a quarter the skin is still skin50, so skin25 belongs to values below that.
    for (Case c : {Case{0.6f, "default"}, Case{0.4f, "skin50"}, Case{0.25f, "skin50"}, Case{0.1f, "skin25"}}) {
        b->stats.hp = b->stats.maxHp * c.hp + 1;
        AttackData a(player, 1);
        b->TakeDamage(a);
        EXPECT_EQ(sk->skinName(), c.skin) << c.hp;
    }
}

TEST_F(BossMegatronTest, TheFightEndsWithExactlyOneFinishStage) {
    BossMegatron* b = Arena({-4, 0});
    ASSERT_TRUE(StepUntil([&] { return b->IsPhaseArmed(); }, 4));
    // Wear it down with ordinary hits until it dies; the hits after death change nothing.
    int guard = 0;
    // The guard stops the loop after 10000 hits if the boss never dies, and the assertion after it
    // then fails.
    while (!b->isDead && guard++ < 10000) {
        AttackData a(player, 97);
        b->TakeDamage(a);
        Frames(1);
    }
    ASSERT_TRUE(b->isDead);
    AttackData late(player, 1000);
    b->TakeDamage(late);
    ASSERT_TRUE(StepUntil([&] { return !b->gameObject()->activeSelf(); }, 5));
    // Time for a second finish event to arrive, which the exact count of 1 would catch.
    Seconds(3);
    EXPECT_EQ(Events("FinishStage"), 1);
    EXPECT_EQ(Events("FinalBossDie"), 1);
    EXPECT_EQ(registry.GetUnit(b->gameObject()), nullptr);
}

}  // namespace
}  // namespace enemies_test
