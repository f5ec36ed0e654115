/*
 * Pins down the vocabulary shared by code and data: the numbers behind enumerators and ids, their
 * names in both directions, and the values and paths StaticValue works out. Most checks are tables
 * of input and expected result, so a new case is one more row. The layer test starts by resetting
 * the global layer registry and then registers through StaticValue::Init, since lookups by name
 * depend on that registration.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Layers.h"
#include "foundation/FrontEndEnums.h"
#include "foundation/GameEnums.h"
#include "foundation/ProgressionEnums.h"
#include "foundation/StaticValue.h"

namespace game {
namespace {

// Numbers the data files and the profile rely on.
TEST(Vocabulary, StoredNumbersAreFixed) {
    struct Case {
        const char* what;
        int actual;
        int expected;
    };
    // Every row fixes a number by hand, so inserting or reordering an enumerator fails here. The
    // boss rows compare an enumerator with a constant instead: both are defined separately and
    // have to stay equal.
    const Case cases[] = {
        {"BoosterType::None", ToInt(BoosterType::None), -1},
        {"BoosterType::Critical", ToInt(BoosterType::Critical), 5},
        {"DailyQuestType::PLAY_TOURNAMENT", ToInt(DailyQuestType::PLAY_TOURNAMENT), -1},
        {"DailyQuestType::USE_BOOSTER", ToInt(DailyQuestType::USE_BOOSTER), 29},
        {"MapType::Map_1_Desert", ToInt(MapType::Map_1_Desert), 1},
        {"RewardType::TournamentTicket", ToInt(RewardType::TournamentTicket), 5},
        {"RewardType::BoosterHp", ToInt(RewardType::BoosterHp), 50},
        {"RewardType::GunSpread", ToInt(RewardType::GunSpread), 101},
        {"RewardType::GunFlame", ToInt(RewardType::GunFlame), 108},
        {"RewardType::GrenadeF1", ToInt(RewardType::GrenadeF1), 200},
        {"RewardType::MeleeWeaponGuitar", ToInt(RewardType::MeleeWeaponGuitar), 251},
        {"SurvivalEnemy::Bazooka", ToInt(SurvivalEnemy::Bazooka), 11},
        {"SurvivalEnemy::BossMonkey", ToInt(SurvivalEnemy::BossMonkey), StaticValue::ID_BOSS_MONKEY},
        {"BossType::Submarine", ToInt(BossType::Submarine), StaticValue::ID_BOSS_SUBMARINE},
        {"WayToObtain::DailyQuest", ToInt(WayToObtain::DailyQuest), 4},
        {"AchievementType::GET_FREE_COIN", ToInt(AchievementType::GET_FREE_COIN), 51},
        {"EffectObjectName::BulletImpactTeslaMini", ToInt(EffectObjectName::BulletImpactTeslaMini), 15},
        {"TutorialType::Mission", ToInt(TutorialType::Mission), 9},
        {"GUN_ID_UZI", StaticValue::GUN_ID_UZI, 0},
        {"GUN_ID_TESLA_MINI", StaticValue::GUN_ID_TESLA_MINI, 8},
        {"GUN_ID_SPREAD", StaticValue::GUN_ID_SPREAD, 100},
        {"GUN_ID_FLAME", StaticValue::GUN_ID_FLAME, 108},
        {"GRENADE_ID_TET_HOLIDAY", StaticValue::GRENADE_ID_TET_HOLIDAY, 501},
        {"MELEE_WEAPON_ID_GUITAR", StaticValue::MELEE_WEAPON_ID_GUITAR, 602},
    };
    // The name is printed on failure, as two bare numbers would not tell which row broke.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
    // Gaps belong to the numbering.
    EXPECT_FALSE(IsDefined<SurvivalEnemy>(6));
    // 0 is no map, so a zeroed or missing value does not pass for a real one.
    EXPECT_FALSE(IsDefined<MapType>(0));
    EXPECT_FALSE(IsDefined<WayToObtain>(3));
    EXPECT_EQ(EnumMembers<AchievementType>().size(), 52u);
}

// Checks that names are unique and that value to name and name to value undo each other for every
// member. Two members sharing a number would fail too, since one number can give back only one of
// their names.
template <class E>
void ExpectNamesRoundTrip() {
    // Holds views, not copies, so the names must stay valid while the loop runs.
    std::set<std::string_view> seen;
    for (const auto& m : EnumMembers<E>()) {
        EXPECT_TRUE(seen.insert(m.name).second) << m.name;
        EXPECT_EQ(EnumName(m.value), m.name);
        EXPECT_EQ(ParseEnum<E>(m.name), m.value) << m.name;
    }
}

TEST(Vocabulary, NamesAreMemberNamesAndParseBack) {
    EXPECT_EQ(EnumName(RewardType::GunKamePower), "GunKamePower");
    EXPECT_EQ(EnumName(SkillCatergory::Utility), "Utility");
    // A number without a member gives an empty name, not an error.
    EXPECT_EQ(EnumName(static_cast<BoosterType>(40)), "");
    EXPECT_EQ(ParseEnum<Difficulty>("crazy"), std::nullopt);  // exact names only
    EXPECT_EQ(ParseEnum<DailyQuestType>("PLAY_TOURNAMENT"), DailyQuestType::PLAY_TOURNAMENT);
    ExpectNamesRoundTrip<RewardType>();
    ExpectNamesRoundTrip<DailyQuestType>();
    ExpectNamesRoundTrip<AchievementType>();
    ExpectNamesRoundTrip<BoosterType>();
    ExpectNamesRoundTrip<TutorialType>();
}

// A missing base counts as level 1. Hard adds 2 and Crazy adds 7, and the result is kept within 1
// and 20.
TEST(StaticValueTest, EnemyLevelFollowsDifficultyAndClamps) {
    struct Case {
        std::optional<int> base;
        Difficulty difficulty;
        int expected;
    };
    // No base on Crazy is 1 + 7 = 8. The limits show in 15 + 7 = 22 and 19 + 2 = 21, both cut to
    // 20, and in base 0, which is raised to 1.
    const Case cases[] = {
        {std::nullopt, Difficulty::Normal, 1},
        {std::nullopt, Difficulty::Hard, 3},
        {std::nullopt, Difficulty::Crazy, 8},
        {5, Difficulty::Normal, 5},
        {5, Difficulty::Hard, 7},
        {15, Difficulty::Crazy, 20},
        {19, Difficulty::Hard, 20},
        {0, Difficulty::Normal, 1},
    };
    // -1 stands for a missing base in the failure text only; it is not passed to EnemyLevel.
    for (const auto& c : cases)
        EXPECT_EQ(StaticValue::EnemyLevel(c.base, c.difficulty), c.expected)
            << c.base.value_or(-1) << " " << EnumName(c.difficulty);
}

TEST(StaticValueTest, StatsPathsAreFilled) {
    // The id fills two places in this path, the folder and the file name, and the level comes
    // last. The gun path below has its name written out and takes only the level.
    EXPECT_EQ(StaticValue::FormatPath(StaticValue::FORMAT_PATH_BASE_STATS_DEVAZ, StaticValue::DEVAZ_ID_JOHN, 3),
              "Scriptable Object/Devaz/0/devaz_0_lv3");
    EXPECT_EQ(StaticValue::FormatPath(StaticValue::FORMAT_PATH_BASE_STATS_GUN_TESLA_MINI, 12),
              "Scriptable Object/Gun/Tesla Mini/gun_tesla_mini_lv12");
    // STREQ compares the characters; EQ on C strings would compare pointers.
    EXPECT_STREQ(StaticValue::QUEST_DESCRIPTION_KEYS.front(), "finish_stage");
    EXPECT_STREQ(StaticValue::QUEST_DESCRIPTION_KEYS.back(), "kill_boss_monkey_by_grenade");
    EXPECT_EQ(StaticValue::defaultDate, (CalendarDay{1991, 11, 9}));
    EXPECT_STREQ(StaticValue::MapDisplayName(MapType::Map_2_Lab), "MUTANT LAB");
    // A value that is no map gives an empty string, not null, so the result can be shown as it is.
    EXPECT_STREQ(StaticValue::MapDisplayName(static_cast<MapType>(0)), "");
}

TEST(StaticValueTest, LayersAndTagsAreRegisteredOnce) {
    // Clears what earlier code registered, so the numbers below come from this Init.
    engine::Layers::Reset();
    StaticValue::Init();
    const int layers[] = {StaticValue::LAYER_OBSTACLE(),      StaticValue::LAYER_GROUND(),
                          StaticValue::LAYER_BODY_ENEMY(),    StaticValue::LAYER_FOOT_ENEMY(),
                          StaticValue::LAYER_VEHICLE_ENEMY(), StaticValue::LAYER_BULLET_DEVAZ(),
                          StaticValue::LAYER_BULLET_ENEMY(),  StaticValue::LAYER_ITEM()};
    std::set<int> distinct;
    for (int layer : layers) {
        // A layer that came out as 0 fails here, and the set below catches two names sharing one
        // number: eight layers have to give eight distinct values.
        EXPECT_GT(layer, 0);
        distinct.insert(layer);
    }
    EXPECT_EQ(distinct.size(), 8u);
    EXPECT_EQ(engine::Layers::NameToLayer("Body Enemy"), StaticValue::LAYER_BODY_ENEMY());
    // A second Init must keep the number already given to a name, because objects and masks may
    // hold it by then.
    StaticValue::Init();
    EXPECT_EQ(engine::Layers::NameToLayer("Body Enemy"), StaticValue::LAYER_BODY_ENEMY());
    EXPECT_TRUE(engine::Tags::Exists("Enemy Body Part"));
    EXPECT_TRUE(engine::Tags::Exists("Get out Vehicle"));
}

TEST(StaticValueTest, StoreUrlIsASetting) {
    // The default is checked before SetStoreUrl replaces it, so the order of these lines matters.
    EXPECT_FALSE(StaticValue::storeUrl().empty());
    StaticValue::SetStoreUrl("https://store.example.com/apps/other");
    EXPECT_EQ(StaticValue::storeUrl(), "https://store.example.com/apps/other");
}

}  // namespace
}  // namespace game
