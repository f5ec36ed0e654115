// Statistics assets, grades and battle power.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "profile/static/GameData.h"
#include "profile/static/GameResourcesUtils.h"
#include "profile/static/StaticDataLoader.h"
#include "profile/static/StatsAssets.h"
#include "profile/static/WeaponStatsGrades.h"

namespace game {
namespace {

using G = WeaponStatsGrade;

// Each row pairs a grading function with one value, so a single loop pins the thresholds of
// different stats. Which side a limit falls on depends on the stat: gun damage 40 already earns
// Grade_SS and 39.9 only Grade_S, while gun crit damage 100 is still Grade_S and 100.5 is
// Grade_SS. Grenade cooldown runs the other way, since less is better: 0.5 is Grade_SS, 4 is
// Grade_B and 4.1 drops to Grade_C.
TEST(WeaponStatsGradesTest, Boundaries) {
    struct Case {
        WeaponStatsGrade (*grade)(float);
        float value;
        WeaponStatsGrade expected;
    };
    using W = WeaponStatsGrades;
    for (auto c : {Case{W::GunDamage, 40, G::Grade_SS},         Case{W::GunDamage, 39.9f, G::Grade_S},
                   Case{W::GunDamage, 3.5f, G::Grade_B},        Case{W::GunDamage, 3.4f, G::Grade_C},
                   Case{W::GunFireRate, 6.5f, G::Grade_SS},     Case{W::GunFireRate, 2.2f, G::Grade_A},
                   Case{W::GunCritRate, 15, G::Grade_S},        Case{W::GunCritDamage, 100, G::Grade_S},
                   Case{W::GunCritDamage, 100.5f, G::Grade_SS}, Case{W::GunCritDamage, 49, G::Grade_C},
                   Case{W::GrenadeCooldown, 0.5f, G::Grade_SS}, Case{W::GrenadeCooldown, 0.6f, G::Grade_S},
                   Case{W::GrenadeCooldown, 4, G::Grade_B},     Case{W::GrenadeCooldown, 4.1f, G::Grade_C},
                   Case{W::GrenadeRadius, 2.5f, G::Grade_S},    Case{W::GrenadeDamage, 14, G::Grade_C},
                   Case{W::MeleeDamage, 70, G::Grade_S},        Case{W::MeleeAttackSpeed, 0.25f, G::Grade_B},
                   Case{W::MeleeCritRate, 35, G::Grade_S},      Case{W::MeleeCritDamage, 100, G::Grade_S},
                   Case{W::MeleeCritDamage, 101, G::Grade_SS}})
        EXPECT_EQ(c.grade(c.value), c.expected) << c.value;
}

class WeaponAssetsTest : public ::testing::Test {
protected:
    // The root has to point at the fixtures before anything is loaded, and the emptied cache keeps
    // an asset from an earlier test from being served here. A failed ASSERT in SetUp makes the
    // framework skip the test body, which dereferences the loaded tables without checking them.
    void SetUp() override {
        engine::Resources::SetRoot(RUSHFIRE_PROFILE_FIXTURES);
        StatsAssets::ClearCache();
        ASSERT_TRUE(StaticDataLoader::LoadStaticData(data));
    }
    // The root, the caches and the sprite loader are static state that outlives a test. The loader
    // must go in particular, because the one ImageCaches installs holds a reference to a local
    // counter that is gone by now.
    void TearDown() override {
        StatsAssets::ClearCache();
        GameResourcesUtils::SetSpriteLoader({});
        GameResourcesUtils::ClearCaches();
        engine::Resources::SetRoot(std::filesystem::path());
    }
    GameData data;
};

TEST_F(WeaponAssetsTest, BattlePowerAndFireRateByGunKind) {
    const auto& guns = *data.staticGunData;
    // E = 10 x 0.9 + 10 x 0.1 x 1.5 = 10.5 per hit.
    EXPECT_FLOAT_EQ(guns.GetBattlePower(0, 1), 42.0f);
    // Three pellets of 10.5 at 4 shots a second give 10.5 x 3 x 4 = 126.
    EXPECT_FLOAT_EQ(guns.GetBattlePower(100, 1), 126.0f);  // three pellets
    // The laser has no shots to count, so its rate is its damage ticks: 1 / 0.25 = 4 a second, and
    // 10.5 x 4 = 42.
    EXPECT_FLOAT_EQ(guns.GetBattlePower(103, 1), 42.0f);   // per damage tick of 0.25 s
    EXPECT_FLOAT_EQ(guns.GetFireRate(103, 1), 4.0f);
    EXPECT_FLOAT_EQ(guns.GetFireRate(0, 1), 4.0f);
    EXPECT_FLOAT_EQ(data.staticGrenadeData->GetBattlePower(500, 1), 30.0f);
    // The cast yields null for any other stats type, so this also proves that gun 103 loads as a
    // laser.
    auto laser = std::dynamic_pointer_cast<const SO_GunLaserStats>(guns.GetBaseStats(103, 1));
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->Ammo(), 300);
}

TEST_F(WeaponAssetsTest, AssetsAreCachedPerPathAndFaultsAnswerNull) {
    auto first = data.staticGunData->GetBaseStats(0, 1);
    // Shared pointers compare by address, so equality means the same object came back, not an
    // equal copy.
    EXPECT_EQ(first, data.staticGunData->GetBaseStats(0, 1));
    // The capture starts before the faulty requests, so the count at the end covers both.
    engine::LogCapture log;
    // The laser's level-2 asset lacks its damage interval; level 9 does not exist.
    EXPECT_EQ(data.staticGunData->GetBaseStats(103, 2), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Scriptable Object/Gun/laser_lv2.json: missing member \"_timeApplyDamage\""));
    EXPECT_EQ(data.staticGunData->GetBattlePower(103, 9), 0.0f);
    // One error comes from the incomplete level 2 and one from the absent level 9, whose battle
    // power is 0 because there are no stats to compute from.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(WeaponAssetsTest, ImageCaches) {
    int loads = 0;
    // The loader knows three paths and counts every request, so the running total shows which
    // calls a cache answered.
    GameResourcesUtils::SetSpriteLoader([&](const std::string& path) -> SpritePtr {
        ++loads;
        if (path == "Sprites/Gun/3" || path == "Sprites/Enemy Icon/12" || path == "Sprites/Reward Icon/reward_gem")
            return std::make_shared<GameSprite>(GameSprite{path});
        return nullptr;
    });
    // A reward without an icon is remembered as none and not asked for again.
    EXPECT_EQ(GameResourcesUtils::GetRewardImage(RewardType::Stamina), nullptr);
    EXPECT_EQ(GameResourcesUtils::GetRewardImage(RewardType::Stamina), nullptr);
    EXPECT_EQ(loads, 0);
    ASSERT_NE(GameResourcesUtils::GetRewardImage(RewardType::Gem), nullptr);
    GameResourcesUtils::GetRewardImage(RewardType::Gem);
    EXPECT_EQ(loads, 1);
    // Other images are cached only when found.
    EXPECT_EQ(GameResourcesUtils::GetGunImage(4), nullptr);
    EXPECT_EQ(GameResourcesUtils::GetGunImage(4), nullptr);
    // Both requests for gun 4 reached the loader, as a miss is not remembered: 1 + 2 = 3.
    EXPECT_EQ(loads, 3);
    EXPECT_NE(GameResourcesUtils::GetGunImage(3), nullptr);
    GameResourcesUtils::GetGunImage(3);
    // Gun 3 is found at the first request and the second is served from the cache: 3 + 1 = 4.
    EXPECT_EQ(loads, 4);
    // The enemy icon falls back to the id alone and is cached under "<id>-<map>".
    auto icon = GameResourcesUtils::GetEnemyImage(12, MapType::Map_2_Lab);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->resourcePath, "Sprites/Enemy Icon/12");
    EXPECT_EQ(GameResourcesUtils::GetEnemyImage(12, MapType::Map_2_Lab), icon);
    // The first lookup cost two requests, the map's own icon and then the id alone, and the repeat
    // cost none: 4 + 2 = 6.
    EXPECT_EQ(loads, 6);
    engine::LogCapture log;
    EXPECT_EQ(GameResourcesUtils::GetEnemyImage(13, MapType::Map_1_Desert), nullptr);
    EXPECT_TRUE(log.Contains("Enemy 13 has no icon in path Sprites/Enemy Icon/"));
    EXPECT_EQ(GameResourcesUtils::GetGunPrefab(102), "Gun/gun_102");
    EXPECT_EQ(GameResourcesUtils::GetMeleeWeaponPrefab(601), "Melee Weapon/melee_weapon_601");
}

}  // namespace
}  // namespace game
