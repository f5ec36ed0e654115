// A profile written by an earlier version of the game: every record's stored text, in the
// shapes it has always had, reads back into the records and is written again byte for byte.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "profile/records/ProfileWorld.h"

namespace game {
namespace {

using SavedProfileTest = test::ProfileWorld;

// Ties one profile item to the text it is given and to the tag its stored text is looked up by.
// Item and tag must name the same record: the text goes in through the item and is read back
// through the tag, so a mismatched row fails the comparison.
struct StoredText {
    // A pointer to member rather than to an object, so the constant table can be applied to
    // whichever profile is open when a row is used.
    StringProfileData UserProfile::*item;
    const char* tag;
    // Compared as a whole string, so field order, spacing and fields holding zero or false all
    // count.
    const char* text;
};

// The tutorial steps are the ones start-up infers from the other records (passed stages,
// soldier above level 1, upgraded first gun), so loading changes nothing in them.
const StoredText kEarlierProfile[] = {
    {&UserProfile::playerProfile, "player_profile", R"({"level":3,"exp":400})"},
    {&UserProfile::playerResourcesData, "player_resources_data",
     R"({"coin":5,"gem":6,"stamina":7,"medal":8,"tournamentTicket":2})"},
    {&UserProfile::playerDevazData, "player_devaz_data", R"({"0":{"id":0,"level":4}})"},
    {&UserProfile::playerDevazSkillData, "player_devaz_skill_data", R"({"0":{"0":1,"1":0,"2":2}})"},
    {&UserProfile::playerGunData, "player_gun_data",
     R"({"0":{"id":0,"level":3,"ammo":0,"isNew":false},"100":{"id":100,"level":1,"ammo":40,"isNew":true}})"},
    {&UserProfile::playerGrenadeData, "player_grenades_data",
     R"({"500":{"id":500,"level":2,"quantity":5,"isNew":false},"501":{"id":501,"level":1,"quantity":1,"isNew":true}})"},
    {&UserProfile::playerMeleeWeaponData, "player_melee_weapon_data", R"({"600":{"id":600,"level":2,"isNew":false}})"},
    {&UserProfile::playerCampaignStageProgessData, "player_campaign_stage_progress_data",
     R"({"1.1":[true,true,false],"1.2":[true,false,false]})"},
    {&UserProfile::playerCampaignRewardProgessData, "player_campaign_reward_progress_data",
     R"({"Map_1_Desert":[true,false,false],"Map_2_Lab":[false,false,false]})"},
    {&UserProfile::playerBoosterData, "player_booster_data", R"({"Hp":2,"Grenade":0,"Speed":1})"},
    {&UserProfile::playerSelectingBooster, "player_selecting_booster", R"([4,0])"},
    {&UserProfile::playerDailyQuestData, "player_daily_quest_data",
     R"([{"type":1,"progress":3,"isClaimed":true},{"type":0,"progress":0,"isClaimed":false}])"},
    {&UserProfile::playerAchievementData, "player_achievement_data",
     R"({"KILL_ENEMY":{"type":0,"claimTimes":1,"progress":150,"isReady":false}})"},
    {&UserProfile::playerTutorialData, "player_tutorial_data",
     R"({"WorldMap":true,"Booster":true,"ActionInGame":true,"Weapon":true,"Character":true,"Mission":false})"},
};

// Compares the stored text twice: once straight after the relaunch, to catch start-up rewriting a
// record, and once after each record has saved itself, to catch a change of format. The checks in
// between show that the values were really decoded.
TEST_F(SavedProfileTest, AnEarlierProfileReadsBackAndIsWrittenTheSame) {
    // The text is set on the items directly, not through the records, so it is the table's wording
    // that gets loaded. The parentheses are needed because a call binds tighter than .* does.
    for (const StoredText& row : kEarlierProfile) (profile().*row.item).Set(row.text);
    ProfileManager::SaveAll();
    // Captures from just before the relaunch, so the error count covers the loading of these
    // texts.
    engine::LogCapture log;
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    for (const StoredText& row : kEarlierProfile)
        EXPECT_EQ(Stored(row.tag), row.text) << row.tag << ": start-up keeps what it read";

    // Taken after the relaunch, so the checks look at what was loaded.
    PlayerRecords& r = records();
    EXPECT_EQ(r.playerProfile.level, 3);
    EXPECT_EQ(r.playerResources.medal, 8);
    EXPECT_EQ(r.playerDevaz.GetDevazLevel(0), 4);
    EXPECT_EQ(r.playerDevazSkills.GetSkillLevel(0, 2), 2);
    // The table gives id 0 level 4 and skill levels 1 + 0 + 2 = 3, which leaves the 4 - 3 = 1
    // point expected here.
    EXPECT_EQ(r.playerDevazSkills.GetUnusedSkillPoints(0), 1);
    EXPECT_EQ(r.playerGuns.GetLevel(0), 3);
    EXPECT_EQ(r.playerGuns.GetGunAmmo(100), 40);
    EXPECT_TRUE(r.playerGuns.at(100).isNew);
    EXPECT_EQ(r.playerGrenades.GetQuantityHave(500), 5);
    EXPECT_EQ(r.playerGrenades.GetLevel(500), 2);
    EXPECT_EQ(r.playerMeleeWeapons.GetLevel(600), 2);
    EXPECT_EQ(r.playerCampaignStageProgress.GetProgress("1.1"), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(r.playerCampaignRewardProgress.at(MapType::Map_1_Desert), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(r.playerBoosters.GetQuantityHave(BoosterType::Speed), 1);
    // The stored [4,0] reads as Speed, then Hp. A container that sorted its entries would give Hp
    // first and write [0,4], failing the last comparison too.
    EXPECT_EQ(r.selectingBoosters.entries(), (std::vector<BoosterType>{BoosterType::Speed, BoosterType::Hp}))
        << "in the order chosen";
    // Quests are found by type, not by place in the list: type 1 is stored first and claimed, type
    // 0 second and unclaimed, so a lookup by index would turn both answers round.
    EXPECT_TRUE(r.playerDailyQuests.IsAlreadyClaimed(DailyQuestType(1)));
    EXPECT_FALSE(r.playerDailyQuests.IsAlreadyClaimed(DailyQuestType(0)));
    EXPECT_EQ(r.playerAchievements.at(AchievementType::KILL_ENEMY).progress, 150);
    EXPECT_TRUE(r.playerTutorials.IsCompletedStep(TutorialType::Weapon));
    EXPECT_FALSE(r.playerTutorials.IsCompletedStep(TutorialType::Mission));

    // Writing every record again gives the very text it was read from.
    r.playerProfile.Save();
    r.playerResources.Save();
    r.playerDevaz.Save();
    r.playerDevazSkills.Save();
    r.playerGuns.Save();
    r.playerGrenades.Save();
    r.playerMeleeWeapons.Save();
    r.playerCampaignStageProgress.Save();
    r.playerCampaignRewardProgress.Save();
    r.playerBoosters.Save();
    r.selectingBoosters.Save();
    r.playerDailyQuests.Save();
    r.playerAchievements.Save();
    r.playerTutorials.Save();
    // Gun 0, for one, must come out with its "ammo":0 and "isNew":false still written; leaving out
    // default values would change the text.
    for (const StoredText& row : kEarlierProfile) EXPECT_EQ(Stored(row.tag), row.text) << row.tag;
}

// Every change goes through an operation that saves: after each one the next launch reads it.
TEST_F(SavedProfileTest, EveryChangeIsStoredAtOnce) {
    // One row is an operation and the check that it lasted. Both are plain function pointers that
    // receive the records as an argument, because the two calls lie on either side of a relaunch.
    struct Change {
        const char* name;
        void (*apply)(PlayerRecords& r);
        bool (*seen)(const PlayerRecords& r);
    };
    // The rows share one profile and run in order: "gun removed" needs the gun put before it, and
    // "booster dropped" expects an empty selection once Damage is gone.
    const Change changes[] = {
        {"gun put",
         [](PlayerRecords& r) {
             // The second field, 2, is the level the check reads back.
             r.playerGuns.Put(3, PlayerGunData{3, 2, 0, false});
         },
         [](const PlayerRecords& r) { return r.playerGuns.GetLevel(3) == 2; }},
        {"gun removed", [](PlayerRecords& r) { r.playerGuns.Remove(3); },
         [](const PlayerRecords& r) { return r.playerGuns.count(3) == 0; }},
        {"grenade level", [](PlayerRecords& r) { r.playerGrenades.IncreaseLevel(500); },
         [](const PlayerRecords& r) { return r.playerGrenades.GetLevel(500) == 2; }},
        {"melee marked new", [](PlayerRecords& r) { r.playerMeleeWeapons.SetNew(600, true); },
         [](const PlayerRecords& r) { return r.playerMeleeWeapons.at(600).isNew; }},
        {"stage passed",
         [](PlayerRecords& r) {
             // Two flags go in, and the check wants exactly those two back, neither padded nor
             // reordered.
             r.playerCampaignStageProgress.AddPassed("1.3", {false, true});
         },
         [](const PlayerRecords& r) {
             return r.playerCampaignStageProgress.GetProgress("1.3") == std::vector<bool>{false, true};
         }},
        {"booster chosen", [](PlayerRecords& r) { r.selectingBoosters.Toggle(BoosterType::Damage); },
         [](const PlayerRecords& r) { return r.selectingBoosters.IsSelected(BoosterType::Damage); }},
        {"booster dropped", [](PlayerRecords& r) { r.selectingBoosters.Deselect(BoosterType::Damage); },
         [](const PlayerRecords& r) { return r.selectingBoosters.empty(); }},
        {"soldier level", [](PlayerRecords& r) { r.playerDevaz.IncreaseDevazLevel(0); },
         [](const PlayerRecords& r) { return r.playerDevaz.GetDevazLevel(0) == 2; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(records());
        // Has to come before the relaunch; afterwards a zero would no longer show that the
        // operation itself did the flushing.
        EXPECT_EQ(prefs.PendingCount(), 0u) << "flushed by the operation itself";
        ASSERT_TRUE(Relaunch());
        // The records are fetched again here, so the check sees the loaded state and not the one
        // just changed in memory.
        EXPECT_TRUE(change.seen(records()));
    }
}

}  // namespace
}  // namespace game
