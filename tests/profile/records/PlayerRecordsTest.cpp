// Operations of the player records: currencies, weapons, skills, campaign, boosters, tutorial.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "profile/records/ProfileWorld.h"
#include "profile/records/RecordStore.h"
#include "profile/records/StaticLookup.h"

namespace game {
namespace {

using RecordsTest = test::ProfileWorld;

// The fixture has already loaded the static tables and launched once on an empty folder, so the
// seeding is done before the first check.
TEST_F(RecordsTest, FreshStartUpStoresEveryRecordAndTheEquippedIds) {
    EXPECT_EQ(records().playerResources.coin, 1000);
    EXPECT_EQ(records().playerGrenades.GetQuantityHave(500), 5);
    EXPECT_EQ(profile().grenadeId, 500);
    EXPECT_EQ(profile().meleeWeaponId, 600);
    EXPECT_EQ(profile().gunSpecialId, -1);
    for (const char* tag :
         {"player_profile", "player_resources_data", "player_devaz_data", "player_devaz_skill_data", "player_gun_data",
          "player_grenades_data", "player_melee_weapon_data", "player_campaign_stage_progress_data",
          "player_campaign_reward_progress_data", "player_booster_data", "player_selecting_booster",
          "player_daily_quest_data", "player_achievement_data", "player_tutorial_data"})
        EXPECT_FALSE(Stored(tag).empty()) << tag;
    EXPECT_EQ(prefs.PendingCount(), 0u) << "start-up flushes what it seeded";

    // The capture starts before the relaunch so that errors logged while the records are read back
    // are counted.
    engine::LogCapture log;
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(prefs.PendingCount(), 0u) << "a relaunch reads everything back and writes nothing";
    EXPECT_EQ(records().playerResources.gem, 20);
}

TEST_F(RecordsTest, CurrenciesSaturateRefuseNegativesAndPostWhatChanged) {
    Watch<EventID::ReceiveCoin>();
    Watch<EventID::ConsumeCoin>();
    PlayerResourcesData& res = records().playerResources;

    // A save with nothing pending sets the last row count to 0, so a 0 after the next call means
    // it wrote no rows.
    prefs.Save();
    res.ReceiveCoin(0);
    EXPECT_EQ(prefs.LastSaveRowCount(), 0u);
    EXPECT_TRUE(events.empty());

    // Assigning the field changes memory alone and posts nothing, so the one event expected below
    // comes from ConsumeCoin: 500 asked of 200 takes 200 and stops at 0.
    res.coin = 200;
    res.ConsumeCoin(500);
    EXPECT_EQ(res.coin, 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(EventID::ConsumeCoin, 200)) << "the event tells what was taken";

    {
        engine::LogCapture log;
        res.ReceiveCoin(-5);
        res.ConsumeCoin(-5);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
        EXPECT_EQ(res.coin, 0);
    }

    res.coin = INT_MAX - 10;
    // Only 10 of the 100 fit below INT_MAX. The sum must not be formed in a plain int, where it
    // would overflow, and the event carries the 10 that were added.
    res.ReceiveCoin(100);
    EXPECT_EQ(res.coin, INT_MAX);
    EXPECT_EQ(events.back(), std::make_pair(EventID::ReceiveCoin, 10));
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(records().playerResources.coin, INT_MAX) << "each operation is durable at once";

    // The daily reset tops tickets up to 2 and takes none away: 0 and 1 become 2, while 3 stays 3.
    for (auto [held, after] : {std::pair{0, 2}, {1, 2}, {3, 3}}) {
        records().playerResources.tournamentTicket = held;
        records().playerResources.ResetTicketNewday();
        EXPECT_EQ(records().playerResources.tournamentTicket, after);
    }
}

TEST_F(RecordsTest, ReceivingGuns) {
    PlayerGunRecord& guns = records().playerGuns;
    PlayerResourcesData& res = records().playerResources;

    // A new special gun arrives with its level-1 ammunition, a normal one with none.
    EXPECT_EQ(guns.ReceiveNewGun(100), GunReceipt::Added);
    const int ammo = GameData::Instance().staticGunData->GetBaseStats(100, 1)->Ammo();
    // With a base of 0 a special gun would look like a normal one, and the comparison with gun 3
    // below would prove nothing.
    ASSERT_GT(ammo, 0);
    EXPECT_EQ(guns.at(100).ammo, ammo);
    EXPECT_TRUE(guns.at(100).isNew);
    guns.ReceiveNewGun(3);
    EXPECT_EQ(guns.at(3).ammo, 0);
    // Gun 3 and the one normal gun a new player starts with.
    EXPECT_EQ(guns.GetNumberOfNormalGun(), 2);
    EXPECT_EQ(guns.GetNumberOfSpecialGun(), 1);

    // Owned with a gem value: gems instead, the gun unchanged.
    const int gems = res.gem;
    // The ammunition is moved to a known 3 first, so that a refill by the second receipt would
    // show.
    guns.SetGunAmmo(100, 3);
    EXPECT_EQ(guns.ReceiveNewGun(100), GunReceipt::Refunded) << "the screen plays the purchase sound";
    EXPECT_EQ(res.gem, gems + *static_lookup::GunValueGem(100));
    EXPECT_EQ(guns.at(100).ammo, 3);
    EXPECT_EQ(guns.at(100).level, 1);

    // Owned without one: two levels, never past the highest.
    ASSERT_FALSE(static_lookup::GunValueGem(3));
    const int maxLevel = static_lookup::MaxLevel(static_lookup::FindGun(3)->upgradeInfo);
    EXPECT_EQ(guns.ReceiveNewGun(3), GunReceipt::Raised);
    EXPECT_EQ(guns.at(3).level, std::min(3, maxLevel));
    // Each receipt is worth two levels, so this many run well past the top and would expose a
    // missing cap.
    for (int i = 0; i < maxLevel; ++i) guns.ReceiveNewGun(3);
    EXPECT_EQ(guns.at(3).level, maxLevel);

    engine::LogCapture log;
    prefs.Save();
    EXPECT_EQ(guns.ReceiveNewGun(9999), GunReceipt::Unknown);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ReceiveNewGun] Key not found=9999"));
    EXPECT_EQ(prefs.LastSaveRowCount(), 0u);
    // Asking for the level of an unknown gun logs an error and answers 1, so callers still get a
    // usable level.
    EXPECT_EQ(guns.GetLevel(9999), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GetGunLevel] Key not found=9999"));
}

TEST_F(RecordsTest, GrenadesMeleeAndBoosters) {
    PlayerGrenadeRecord& grenades = records().playerGrenades;
    grenades.Receive(501, 3);
    EXPECT_EQ(grenades.at(501).quantity, 3);
    EXPECT_TRUE(grenades.at(501).isNew);
    // Taking 10 from 3 leaves 0, not -7.
    grenades.Consume(501, 10);
    EXPECT_EQ(grenades.GetQuantityHave(501), 0);
    engine::LogCapture log;
    grenades.Receive(777, 1);
    EXPECT_TRUE(log.Contains("[ReceiveGrenade] Invalid id=777"));
    EXPECT_EQ(grenades.count(777), 0u);

    PlayerMeleeWeaponRecord& melee = records().playerMeleeWeapons;
    melee.ReceiveNewMeleeWeapon(601);
    EXPECT_EQ(melee.GetLevel(601), 1);
    // A second copy of an owned weapon raises it by two levels, from 1 to 3, or to its highest
    // level if that is lower.
    melee.ReceiveNewMeleeWeapon(601);
    EXPECT_EQ(melee.GetLevel(601),
              std::min(3, static_lookup::MaxLevel(static_lookup::FindMeleeWeapon(601)->upgradeInfo)));

    PlayerBoosterRecord& boosters = records().playerBoosters;
    // Start-up seeds the boosters, so the entry is removed to bring Receive to its missing-key
    // case.
    boosters.Remove(BoosterType::Speed);
    boosters.Receive(BoosterType::Speed, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ReceiveBooster] Key not found=Speed"));
    boosters.Consume(BoosterType::Speed, 5);
    EXPECT_EQ(boosters.GetQuantityHave(BoosterType::Speed), 0);
    ASSERT_TRUE(Relaunch());
    // A booster at 0 keeps its entry through the relaunch.
    EXPECT_EQ(records().playerBoosters.at(BoosterType::Speed), 0);
    EXPECT_EQ(records().playerMeleeWeapons.count(601), 1u);
    EXPECT_NE(Stored("player_booster_data").find("\"Speed\":0"), std::string::npos) << "keyed by member name";
}

TEST_F(RecordsTest, SkillPoints) {
    // With 5 here there are 4 points to spend: the 2 used and 2 unused checked below add up to
    // that, and so does the count after the reset.
    records().playerDevaz.Put(0, PlayerDevazData{0, 5});
    PlayerDevazSkillRecord& skills = records().playerDevazSkills;
    skills.Put(0, PlayerDevazSkillData{{1, 0}, {2, 0}, {3, 2}, {4, 0}, {7, 0}});
    skills.IncreaseSkillLevel(0, 7);
    EXPECT_EQ(skills.GetSkillLevel(0, 7), 1);
    // The 2 used points are those of skill 3; skill 7 has just reached level 1 and is not counted.
    EXPECT_EQ(skills.GetUsedSkillPoints(0), 2);
    EXPECT_EQ(skills.GetUnusedSkillPoints(0), 2);
    {
        engine::LogCapture log;
        prefs.Save();
        skills.IncreaseSkillLevel(0, 9);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[IncreaseLevel] Skill id not found=9"));
        EXPECT_EQ(prefs.LastSaveRowCount(), 0u) << "a skill not listed is not learnt";
        EXPECT_EQ(skills.GetDevazSkillProgress(0)->count(9), 0u);
    }
    // Three more levels bring the used points to 2 + 3 = 5 against 4 available. IncreaseSkillLevel
    // does not stop at the limit, so the unused count has to be held at 0 instead of giving -1.
    for (int skill : {1, 2, 4}) skills.IncreaseSkillLevel(0, skill);
    EXPECT_EQ(skills.GetUnusedSkillPoints(0), 0) << "never below 0";
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(records().playerDevazSkills.GetSkillLevel(0, 3), 2) << "each step is saved";
    EXPECT_EQ(records().playerDevazSkills.GetUsedSkillPoints(0), 5);
    records().playerDevazSkills.ResetSkills(0);
    EXPECT_EQ(records().playerDevazSkills.GetUnusedSkillPoints(0), 4);
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(records().playerDevazSkills.GetUsedSkillPoints(0), 0);
}

TEST_F(RecordsTest, CampaignRewardsAndTutorial) {
    // A stage without an entry reads as three false flags, and asking for it must not create the
    // entry.
    EXPECT_EQ(records().playerCampaignStageProgress.GetProgress("2.4"), std::vector<bool>(3, false));
    EXPECT_EQ(records().playerCampaignStageProgress.count("2.4"), 0u);

    PlayerCampaignRewardProgressRecord& boxes = records().playerCampaignRewardProgress;
    // Start-up may have stored this map already, so it is removed to reach the case where a claim
    // finds no entry.
    boxes.Remove(MapType::Map_2_Lab);
    prefs.Save();
    {
        engine::LogCapture log;
        boxes.ClaimReward(MapType::Map_2_Lab, 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ClaimReward] Map not found=Map_2_Lab"));
        EXPECT_EQ(prefs.LastSaveRowCount(), 0u);
    }
    // A new entry starts with three unclaimed boxes; claiming index 1 sets the middle flag and
    // leaves its neighbours.
    boxes.AddNewProgress(MapType::Map_2_Lab);
    boxes.ClaimReward(MapType::Map_2_Lab, 1);
    EXPECT_EQ(boxes.at(MapType::Map_2_Lab), (std::vector<bool>{false, true, false}));

    PlayerTutorialRecord& tutorial = records().playerTutorials;
    tutorial.Remove(TutorialType::Mission);
    // The lookup has to avoid operator[] on the map, which would insert an entry just by asking.
    EXPECT_FALSE(tutorial.IsCompletedStep(TutorialType::Mission));
    EXPECT_EQ(tutorial.count(TutorialType::Mission), 0u) << "asking adds nothing";
    tutorial.SetComplete(TutorialType::Mission);
    ASSERT_TRUE(Relaunch());
    EXPECT_TRUE(records().playerTutorials.IsCompletedStep(TutorialType::Mission));
    EXPECT_EQ(records().playerCampaignRewardProgress.at(MapType::Map_2_Lab)[1], true);
}

TEST_F(RecordsTest, StartUpConvertsTheOlderCampaignRecord) {
    // In the older record a stage being listed is what counts, not its flags. Stage 1.1 under
    // Normal has three false flags and under Crazy an empty list, yet it converts to true in the
    // first and last places. Stage 1.2 is listed under Normal alone and gives true, false, false.
    profile().playerCampaignProgessData.Set(
        R"({"Normal":{"stageProgress":{"1.1":[false,false,false],"1.2":[true]}},"Crazy":{"stageProgress":{"1.1":[]}}})");
    profile().playerCampaignStageProgessData.Set(R"({"3.3":[true,true,true]})");
    // Set() only stages the texts, and the relaunch reads from disk, so without this save start-up
    // would find nothing to convert.
    ProfileManager::SaveAll();
    ASSERT_TRUE(Relaunch());
    const auto& stages = records().playerCampaignStageProgress;
    EXPECT_EQ(stages.GetProgress("1.1"), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(stages.GetProgress("1.2"), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(stages.count("3.3"), 0u) << "the conversion starts from an empty record";
    EXPECT_EQ(Stored("player_campaign_progress_data"), "");
    EXPECT_EQ(Stored("player_campaign_stage_progress_data"), R"({"1.1":[true,false,true],"1.2":[true,false,false]})");
    // Passed stages mean the first tutorial steps are behind the player.
    EXPECT_TRUE(records().playerTutorials.IsCompletedStep(TutorialType::WorldMap));
    EXPECT_TRUE(records().playerTutorials.IsCompletedStep(TutorialType::ActionInGame));
    // Only the first steps are marked from passed stages; the weapon step remains to be done.
    EXPECT_FALSE(records().playerTutorials.IsCompletedStep(TutorialType::Weapon));
}

TEST_F(RecordsTest, StartUpFixesAnUnknownEquippedGrenade) {
    // Put is used because Receive turns away an id it does not know, as 777 showed above. Start-up
    // then has two things to mend: the entry is dropped, and the equipped id that pointed to it
    // goes back to 500.
    records().playerGrenades.Put(502, PlayerGrenadeData{502, 1, 4, false});
    profile().grenadeId.Set(502);
    ProfileManager::SaveAll();
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(profile().grenadeId, 500);
    EXPECT_EQ(records().playerGrenades.count(502), 0u);
    EXPECT_EQ(Stored("player_grenades_data").find("502"), std::string::npos);
}

TEST_F(RecordsTest, ABatchOfTwoRecordsReachesTheDiskTogether) {
    // The test compares the stored texts as they are, under their encrypted keys, so it can look
    // at a second store without decrypting anything.
    const std::string coinKey = profile().playerResourcesData.encryptedTag();
    const std::string gunKey = profile().playerGunData.encryptedTag();
    const std::string coinsBefore = prefs.Get(coinKey);
    const std::string gunsBefore = prefs.Get(gunKey);
    {
        ProfileSaveBatch purchase;
        records().playerResources.ConsumeCoin(300);
        records().playerGuns.ReceiveNewGun(1);
        // A separate store opened from the folder shows what a launch at this moment would find,
        // while prefs itself may already hold the pending rows.
        engine::Preferences onDisk = engine::Preferences::Open(temp.Path());
        EXPECT_EQ(onDisk.Get(coinKey), coinsBefore) << "nothing of the batch is on disk before its end";
        EXPECT_EQ(onDisk.Get(gunKey), gunsBefore);
    }
    engine::Preferences onDisk = engine::Preferences::Open(temp.Path());
    EXPECT_NE(onDisk.Get(coinKey), coinsBefore);
    EXPECT_NE(onDisk.Get(gunKey), gunsBefore);
    ASSERT_TRUE(Relaunch());
    // 1000 coins at the start less the 300 spent.
    EXPECT_EQ(records().playerResources.coin, 700);
    EXPECT_EQ(records().playerGuns.count(1), 1u);
}

TEST_F(RecordsTest, ResetDataStartsTheWeaponsAndResourcesAgain) {
    records().playerResources.ReceiveCoin(5000);
    records().playerGuns.ReceiveNewGun(1);
    // Gun 1 is equipped so that the reset must also move the equipped id back to 0, as that gun is
    // no longer owned afterwards.
    profile().gunNormalId.Set(1);
    records().playerProfile.exp = 77;
    // exp was assigned directly, which stores nothing, so the record is saved by hand to give the
    // wipe an entry to remove.
    records().playerProfile.Save();
    ASSERT_TRUE(PlayerDataLoader::ResetData());
    EXPECT_EQ(records().playerResources.coin, 1000);
    EXPECT_EQ(profile().gunNormalId, 0);
    EXPECT_EQ(records().playerProfile.exp, 77) << "not reloaded in memory";
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(records().playerResources.coin, 1000);
    EXPECT_EQ(records().playerGuns.count(1), 0u);
    EXPECT_EQ(records().playerProfile.exp, 0) << "its stored entry went with the wipe";
}

#ifdef RUSHFIRE_DEVELOPER
TEST_F(RecordsTest, MaxDataKeepsTheEquippedWeapons) {
    // 501 is not the default, so falling back to 500 while the records are filled would be
    // noticed.
    profile().grenadeId.Set(501);
    ASSERT_TRUE(PlayerDataLoader::MaxData());
    EXPECT_EQ(profile().grenadeId, 501);
    EXPECT_GT(records().playerGuns.size(), 1u);
}
#endif

}  // namespace
}  // namespace game
