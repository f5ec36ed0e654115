// Drops: the roll of a table, the coin split, pickups collected once, the coin's life.
#include "enemies/BaseItemDrop.h"
#include "enemies/HudGunDrop.h"
#include "engine/core/Log.h"
#include "enemies/EnemyFixture.h"
#include "enemies/ItemDropController.h"
#include "enemies/ItemDropRules.h"
#include "engine/render/SpriteRenderer.h"

namespace enemies_test {
namespace {

class ItemDropTest : public EnemyTest {};

using T = ItemDropType;

// The expected chances describe bands of a single draw, laid from the last entry backwards. With
// 60 and 70 the last takes 0.7 and the first gets the 0.3 left over. With 30 and 50 the first
// keeps its full 0.3; separate draws would cut it to 0.5 * 0.3 = 0.15.
TEST(ItemDropRulesTest, EachEntryDropsWithItsOwnRateTriedFromTheEnd) {
    struct Case {
        const char* what;
        std::vector<ItemDropData> table;
        std::vector<float> expected;  // chance of each entry; the rest is nothing
    };
    const Case cases[] = {
        {"A 30, B 50", {{T::Health, 0, 30}, {T::GunSpread, 0, 50}}, {0.3f, 0.5f}},
        {"last at 100 hides the others", {{T::Health, 0, 40}, {T::GunSpread, 0, 100}}, {0, 1}},
        {"rates past 100: at most one, the early ones starved", {{T::Health, 0, 60}, {T::GunSpread, 0, 70}}, {0.3f, 0.7f}},
        {"zero rate", {{T::Health, 0, 0}}, {0}},
    };
    engine::Random r(5);
    // At 20000 rolls the standard deviation of a 0.5 chance is about 0.0035, so the 0.015
    // tolerance leaves some four deviations of room.
    const int n = 20000;
    for (const Case& c : cases) {
        std::vector<int> hits(c.table.size());
        for (int i = 0; i < n; ++i) {
            auto out = ItemDropRules::Roll(c.table, 0, r);
            ASSERT_LE(out.size(), 1u) << c.what;
            // A drop is traced to its entry by type alone, so the types within one table must
            // differ or one drop would count twice.
            for (const auto& d : out)
                for (size_t k = 0; k < c.table.size(); ++k)
                    if (d.type == c.table[k].type) ++hits[k];
        }
        for (size_t k = 0; k < c.table.size(); ++k)
            EXPECT_NEAR(hits[k] / static_cast<float>(n), c.expected[k], 0.015f) << c.what << " entry " << k;
    }
    // The bounty always comes, after the rolled entry.
    auto out = ItemDropRules::Roll({{T::Health, 0, 100}}, 6, r);
    // Health at rate 100 is certain to be rolled, which leaves the bounty of 6 as the second item.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].type, T::Coin);
    EXPECT_FLOAT_EQ(out[1].value, 6);
    EXPECT_TRUE(ItemDropRules::Roll({}, 0, r).empty());
}

// The number of pieces is drawn, so the checks repeat 200 times. Amounts 1 and 2 have just one
// possible split, and 0.5 yields no coin at all.
TEST(ItemDropRulesTest, CoinsSplitIntoTwoToFourPiecesRoundedHalfToEven) {
    engine::Random r(9);
    for (int i = 0; i < 200; ++i) {
        auto one = ItemDropRules::SplitCoins({T::Coin, 1, 100}, r);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_FLOAT_EQ(one[0].value, 1);
        auto two = ItemDropRules::SplitCoins({T::Coin, 2, 100}, r);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_FLOAT_EQ(two[0].value, 1);
        EXPECT_TRUE(ItemDropRules::SplitCoins({T::Coin, 0.5f, 100}, r).empty());
        auto ten = ItemDropRules::SplitCoins({T::Coin, 10, 100}, r);
        ASSERT_GE(ten.size(), 2u);
        ASSERT_LE(ten.size(), 4u);
        // Indexed by the number of pieces; slots 0 and 1 are ruled out by the asserts above.
        // Rounding can lose value: three pieces of 3 make 9 and four of 2 make 8, not 10.
        float expected[] = {0, 0, 5, 3, 2};  // 10/2, round(3.33), round(2.5) = 2
        for (const auto& c : ten) EXPECT_FLOAT_EQ(c.value, expected[ten.size()]);
    }
}

TEST_F(ItemDropTest, GunDropsOnlyInSurvivalAndCampaignOnNormal) {
    Ground();
    struct Case {
        GameMode mode;
        Difficulty difficulty;
        bool spawns;
    };
    // Survival is tried on Crazy to show that difficulty limits gun drops in the campaign only.
    for (Case c : {Case{GameMode::Campaign, Difficulty::Normal, true}, Case{GameMode::Campaign, Difficulty::Hard, false},
                   Case{GameMode::Campaign, Difficulty::Crazy, false}, Case{GameMode::Survival, Difficulty::Crazy, true}}) {
        GameData::Instance().mode = c.mode;
        GameData::Instance().currentStage.difficulty = c.difficulty;
        // Guns from earlier cases still lie in the scene, so only the increase is compared.
        int before = CountActive("ItemGun");
        // Spawn places the items it is given without rolling them: in a roll, the ammo at 100 in
        // last place would hide the gun.
        ItemDropController::Current().Spawn({{T::GunLaser, 0, 100}, {T::Ammo, 0, 100}}, {0, 1});
        EXPECT_EQ(CountActive("ItemGun") - before, c.spawns ? 1 : 0);
    }
}

TEST_F(ItemDropTest, APickupIsCollectedOnceEvenWhenTwoCollidersTouchIt) {
    Ground();
    std::vector<ItemDropData> got;
    GameObject* owner = scene().CreateGameObject("Listener");
    auto* keep = owner->AddComponent<TestPlayer>();
    RegisterListener<EventID::GetItemDrop>(keep, [&](const ItemDropData& d) { got.push_back(d); });
    ItemDropController::Current().Spawn({{T::Health, 123, 100}}, {0, 3});
    // A soldier with two colliders falls onto it.
    GameObject* g = scene().CreateGameObject("Player");
    // Built by hand because Player() gives the soldier a single body box, and this test needs two.
    g->SetTag(StaticValue::TAG_PLAYER);
    g->transform().SetPosition({0, 0.2f});
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The boxes are 0.3 wide and cover x -0.3 to 0 and 0 to 0.3, so they meet right below the
    // item's drop point at x 0.
    for (float x : {-0.15f, 0.15f}) {
        GameObject* c = scene().CreateGameObject("Part", g);
        c->transform().SetLocalPosition({x, 0.3f});
        c->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.6f});
    }
    Seconds(2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, T::Health);
    EXPECT_EQ(CountActive("ItemHealth"), 0);
}

TEST_F(ItemDropTest, ALoneCoinBlinksFromFourSecondsAndVanishesAtSeven) {
    Ground();
    // An amount of 2 always splits into two coins of 1, so the count below does not depend on the
    // draw. No soldier exists here to collect them.
    ItemDropController::Current().Spawn({{T::Coin, 2, 100}}, {0, 1});
    auto coins = scene().FindObjectsOfType<ItemDropCoin>();
    ASSERT_EQ(coins.size(), 2u);
    ItemDropCoin* c = coins[0];
    Seconds(3.9f);
    EXPECT_FALSE(c->flagFlash);
    EXPECT_FLOAT_EQ(c->spr()->color.a, 1);
    int toggles = 0;
    float a = c->spr()->color.a;
    // These 60 frames run from 3.9 s to 4.9 s, across the start of the blinking at 4 s. Each
    // change of alpha between two frames counts as one toggle.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (c->spr()->color.a != a) ++toggles;
        a = c->spr()->color.a;
    }
    EXPECT_TRUE(c->flagFlash);
    EXPECT_GE(toggles, 4);
    EXPECT_LE(toggles, 5);
    // 3.9 + 1 + 2.2 = 7.1 s, just past the end of the coin's life.
    Seconds(2.2f);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(CountActive("ItemCoin"), 0);
}

TEST_F(ItemDropTest, WithTheMagnetCoinsFlyToTheSoldierAfterTwoSeconds) {
    Ground();
    GameData::Instance().isAutoCollectCoin = true;
    // He stands 6 units from the drop point, so coins reach him by flying and not by landing on
    // him.
    TestPlayer* p = Player({6, 0});
    int collected = 0;
    RegisterListener<EventID::GetItemDrop>(p, [&](const ItemDropData&) { ++collected; });
    ItemDropController::Current().Spawn({{T::Coin, 3, 100}}, {0, 1});
    Seconds(1.9f);
    EXPECT_EQ(collected, 0);
    Seconds(0.6f);
    // Each piece posts its own event, and 3 coins split into at least two pieces.
    EXPECT_GE(collected, 2);
    EXPECT_EQ(CountActive("ItemCoin"), 0);
}

TEST_F(ItemDropTest, TheGunPopupNamesAKnownGunAndRefusesAnUnknownOne) {
    // The gun table is empty until filled here. It belongs to the shared GameData, so the test
    // resets it at the end.
    GameData::Instance().staticGunData.emplace();
    StaticGunData laser;
    laser.id = 103;
    laser.gunName = "Laser Gun";
    GameData::Instance().staticGunData->push_back({103, laser});
    EXPECT_EQ(HudGunDrop::GunTitle(103), "LASER GUN");
    // Capturing starts before the unknown id is looked up, since that call both returns an empty
    // title and logs the error.
    engine::LogCapture capture;
    EXPECT_EQ(HudGunDrop::GunTitle(999), "");
    EXPECT_TRUE(capture.Contains("Invalid gun id=999"));
    GameData::Instance().staticGunData.reset();
}

}  // namespace
}  // namespace enemies_test
