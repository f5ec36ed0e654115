// A campaign run from set-up to its end: coins of the run, what a win pays and unlocks, what a
// loss leaves alone, the rating prompt and the third-star event.
#include "gameplay/campaign/CampaignWorld.h"

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "enemies/ItemDropData.h"
#include "gameplay/campaign/CampaignProgress.h"
#include "level/Map.h"

namespace game::test {
namespace {

class CampaignModeTest : public CampaignWorld {
protected:
    // Moves the run through Entering to Playing before the end is posted, so it expects a run
    // still at its booster choice: one call for each StartRun.
    void Finish(bool isWin) {
        ToPlaying();
        EventDispatcher::Instance().PostEvent<EventID::GameEnd>(nullptr, isWin);
    }
};

TEST_F(CampaignModeTest, SetsTheStageUpAndOpensTheBoosterChoice) {
    EXPECT_NE(mode->map(), nullptr);
    EXPECT_TRUE(ui->hudSelectBooster.IsShown());
    EXPECT_FALSE(ui->hudWin.IsShown());
    EXPECT_EQ(gc()->state(), RunState::Preparing);
}

TEST_F(CampaignModeTest, EveryStageOfTheFirstMapIsPlayable) {
    for (const char* stage : {"1.2", "1.3"}) {
        // Replaces mode as well, so the map has to be fetched again after it.
        StartRun(stage, Difficulty::Normal);
        Map* m = mode->map();
        ASSERT_NE(m, nullptr) << stage;
        EXPECT_EQ(m->stageNameId, stage);
        EXPECT_EQ(m->mainZones.size(), 3u) << stage;
        EXPECT_GE(m->mapData.enemyData.size(), 15u) << stage;
        EXPECT_LT(m->playerSpawnPoint.x, m->mapEndPoint.x) << stage;
    }
}

TEST_F(CampaignModeTest, CombosAndPickupsCountTheRunsCoins) {
    auto& bus = EventDispatcher::Instance();
    for (int n = 1; n <= 30; ++n) bus.PostEvent<EventID::GetComboKill>(nullptr, n);
    // 5 coins at the 10th kill, 25 at the 20th, 35 at the 25th and 1 for each of kills 26 to 30: 5
    // + 25 + 35 + 5 = 70.
    EXPECT_EQ(mode->coinBonusComboKill, 70);
    EXPECT_EQ(mode->highestComboKill, 30);
    bus.PostEvent<EventID::GetItemDrop>(nullptr, ItemDropData(ItemDropType::Coin, 7.9f, 0));
    bus.PostEvent<EventID::GetItemDrop>(nullptr, ItemDropData(ItemDropType::Health, 50, 0));
    bus.PostEvent<EventID::GetItemDrop>(nullptr, ItemDropData(ItemDropType::Coin, 1234.5f, 0));
    // Each pickup is cut to whole coins before it is added: 7 + 1234 = 1241, where cutting the sum
    // 1242.4 would give 1242. The health drop adds nothing.
    EXPECT_EQ(mode->coinCollected, 1241);
    EXPECT_EQ(ui->ingame.FindText("Top/Campaign/TextCoinCollected")->text(), "1,241");
}

TEST_F(CampaignModeTest, FirstWinPaysFirstTimeRewardsAndUnlocksTheNextStageAndDifficulty) {
    const int coinsBefore = records().playerResources.coin;
    mode->coinCollected = 40;
    mode->coinBonusComboKill = 5;
    const int finishing = mode->map()->CoinCompleteStage;
    auto firstTime = GameData::Instance().staticCampaignStageData->GetFirstTimeRewards("1.1", Difficulty::Normal);
    ASSERT_TRUE(firstTime.has_value());

    Finish(true);
    const CampaignRunOutcome& out = mode->outcome();
    EXPECT_TRUE(out.isWin);
    EXPECT_TRUE(out.progressSaved);
    // The run's coins go into the first Coin entry of the table's list; a list without one gets a
    // Coin entry appended, hence the extra 1.
    EXPECT_EQ(out.rewards.size(), firstTime->size() + (std::any_of(firstTime->begin(), firstTime->end(),
                                                                   [](auto& r) { return r.type == RewardType::Coin; })
                                                           ? 0
                                                           : 1));
    int tableCoins = 0;
    for (const auto& r : *firstTime)
        if (r.type == RewardType::Coin) tableCoins += r.value;
    // All Coin entries are summed, but the run's own coins count once: 40 picked up, 5 from combos
    // and the stage's finishing coins.
    EXPECT_EQ(out.coinsPaid, tableCoins + 40 + 5 + finishing);
    EXPECT_EQ(records().playerResources.coin, coinsBefore + out.coinsPaid);
    EXPECT_EQ(out.stars, 1);
    EXPECT_EQ(CampaignProgress::CurrentProgressStageId(), "1.2");
    EXPECT_EQ(MapUtils::GetHighestPlayableDifficulty(CampaignProgress::Current(), "1.1"), Difficulty::Hard);
    // The win screen lights the star this win gave.
    EXPECT_TRUE(ui->hudWin.IsShown());
    EXPECT_EQ(ui->hudWin.LitStars(), 1);
    EXPECT_EQ(ui->hudWin.ShownRewardCells(), static_cast<int>(out.rewards.size()));

    // A second GameEnd of the same run pays nothing more.
    const int coinsAfter = records().playerResources.coin;
    // Calls the mode directly, with the first win's outcome already paid.
    mode->EndGame(true);
    EXPECT_EQ(records().playerResources.coin, coinsAfter);

    // Kept on disk: the next launch reads the same progress and coins.
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(CampaignProgress::GetNumberOfStar("1.1"), 1);
    EXPECT_EQ(records().playerResources.coin, coinsAfter);
}

// What the soldier's bonus skills tell the run when the stage is won reaches the payout.
TEST_F(CampaignModeTest, TheSoldiersBonusSkillsRaiseTheRunsCoinsAndTheWinsExperience) {
    auto firstTime = GameData::Instance().staticCampaignStageData->GetFirstTimeRewards("1.1", Difficulty::Normal);
    ASSERT_TRUE(firstTime.has_value());
    int tableExp = 0;
    for (const auto& r : *firstTime)
        if (r.type == RewardType::Exp) tableExp += r.value;
    // With no experience in the table the last check would compare 0 with 0 and prove nothing.
    ASSERT_GT(tableExp, 0);
    mode->coinCollected = 40;
    auto& bus = EventDispatcher::Instance();
    // A percentage of the coins held at that moment: 25% of 40 is 10, making 50. It has to follow
    // the line that sets the 40.
    bus.PostEvent<EventID::BonusCoinCollected>(nullptr, 25.0f);
    bus.PostEvent<EventID::BonusExpWin>(nullptr, 20.0f);
    EXPECT_EQ(mode->coinCollected, 50);
    Finish(true);
    int paidExp = 0;
    for (const auto& r : mode->outcome().rewards)
        if (r.type == RewardType::Exp) paidExp += r.value;
    // The 20% is applied when the win is paid, so its event must come before Finish. A table total
    // of 12 would give 14.4, paid as 14.
    EXPECT_EQ(paidExp, engine::RoundHalfEven(tableExp * 1.2));
}

TEST_F(CampaignModeTest, SecondWinAtTheSameDifficultyPaysCoinsOnly) {
    Finish(true);
    const int gems = records().playerResources.gem;
    const int coins = records().playerResources.coin;
    // The profile still holds the first win, so this run counts as a repeat.
    StartRun("1.1", Difficulty::Normal);
    mode->coinCollected = 12;
    Finish(true);
    const CampaignRunOutcome& out = mode->outcome();
    ASSERT_EQ(out.rewards.size(), 1u);
    EXPECT_EQ(out.rewards[0].type, RewardType::Coin);
    // No combo was posted in this run, so only the 12 coins and the finishing coins are paid.
    EXPECT_EQ(out.rewards[0].value, 12 + mode->map()->CoinCompleteStage);
    EXPECT_FALSE(out.progressSaved);
    EXPECT_EQ(out.stars, 1);
    EXPECT_EQ(records().playerResources.coin, coins + out.rewards[0].value);
    EXPECT_EQ(records().playerResources.gem, gems);
}

TEST_F(CampaignModeTest, BotStartsThroughTheBoosterChoiceAndTheResultLineNamesThePayout) {
    int* done = Count<EventID::SelectBoosterDone>();
    EXPECT_TRUE(CampaignRun::BotStart());
    EXPECT_EQ(*done, 1);
    EXPECT_FALSE(CampaignRun::BotStart());  // the screen is closed now
    EXPECT_EQ(gc()->state(), RunState::Entering);
    // BotStart has already brought the run to Entering, so only the last step is requested here
    // instead of going through Finish.
    ASSERT_TRUE(gc()->RequestState(RunState::Playing));
    mode->coinCollected = 10;
    EventDispatcher::Instance().PostEvent<EventID::GameEnd>(nullptr, true);
    std::string line = CampaignRun::ResultFields();
    EXPECT_NE(line.find(engine::Format("\"coinsPaid\":{0}", {mode->outcome().coinsPaid})), std::string::npos) << line;
    EXPECT_NE(line.find("\"stars\":1,\"progressSaved\":true"), std::string::npos) << line;
    EXPECT_NE(line.find("{\"type\":\"Coin\",\"value\":"), std::string::npos) << line;
}

TEST_F(CampaignModeTest, LastStageOfAMapOpensTheNextMap) {
    const int stages = MapUtils::GetNumberOfStage(MapType::Map_1_Desert);
    ASSERT_GT(stages, 1);
    for (int s = 1; s <= stages; ++s) {
        GameData::Instance().currentStage = StageData{MapUtils::MakeStageId(1, s), Difficulty::Normal};
        // Unlock stands first so that it also runs for the last stage, where its result is not
        // required to be true; with the operands swapped that stage would be skipped and map 2
        // would stay closed.
        ASSERT_TRUE(CampaignProgress::Unlock(GameData::Instance().currentStage) || s == stages);
    }
    EXPECT_EQ(CampaignProgress::CurrentProgressStageId(), "2.1");
}

TEST_F(CampaignModeTest, ThirdStarPostsItsEvent) {
    int* three = Count<EventID::FinishStageWith3Stars>();
    // Normal and Hard are recorded directly, so the Crazy win below brings the third star.
    CampaignProgress::Unlock({"1.1", Difficulty::Normal});
    CampaignProgress::Unlock({"1.1", Difficulty::Hard});
    // The counter registered above survives the new scene.
    StartRun("1.1", Difficulty::Crazy);
    Finish(true);
    EXPECT_EQ(mode->outcome().stars, 3);
    EXPECT_EQ(*three, 1);
}

TEST_F(CampaignModeTest, LossSavesNothingAndShowsTheLoseScreen) {
    const int coins = records().playerResources.coin;
    // Coins that would show up in the profile if a loss paid them.
    mode->coinCollected = 500;
    Finish(false);
    EXPECT_TRUE(ui->hudLose.IsShown());
    EXPECT_FALSE(ui->hudWin.IsShown());
    EXPECT_EQ(records().playerResources.coin, coins);
    EXPECT_EQ(CampaignProgress::GetNumberOfStar("1.1"), 0);
}

TEST_F(CampaignModeTest, RatingPromptAtMostOnceAndNeverAfterOptingOut) {
    int prompts = 0;
    for (int run = 0; run < 2; ++run) {
        StartRun("2.4", Difficulty::Normal);
        // The hook belongs to the mode StartRun has just made, so it is set anew for each run and
        // before the win.
        mode->showRateUs = [&] { ++prompts; };
        Finish(true);
    }
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(profile().isShowRateMap2);

    profile().isNoLongerRate.Set(true);
    // A prompt stage of map 1, whose own flag is still unset, so only the opt-out can keep the
    // prompt away; the flag stays unset too.
    StartRun("1.8", Difficulty::Normal);
    mode->showRateUs = [&] { ++prompts; };
    Finish(true);
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(profile().isShowRateMap1);
}

TEST_F(CampaignModeTest, PlayClockCountsGameSecondsWhileNotPaused) {
    ToPlaying();
    mode->StartGame();
    // Slightly past the third second, so the third tick has surely been counted.
    Seconds(3.05f);
    EXPECT_EQ(gc()->PlayTime, 3);
    // The text reads one second behind PlayTime here: 2 shown while 3 are counted.
    EXPECT_EQ(ui->ingame.FindText("Top/Campaign/TextGameTime")->text(), "00:02");
    gc()->IsPaused = true;
    Seconds(2);
    EXPECT_EQ(gc()->PlayTime, 3);
}

}  // namespace
}  // namespace game::test
