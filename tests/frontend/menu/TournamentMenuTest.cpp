// The tournament from the main menu: the button's gate (stage 1.3 on Normal), plain survival,
// the ranking screen behind the date service's answer, the entry's checks (the day's limit, the
// gems, the date and version) and its one charge, and the season and day following the service's
// date, never a clock set back.
#include "TournamentWorld.h"

#include "engine/ui/Image.h"
#include "profile/records/PlayerRecords.h"

namespace game::test {
namespace {

// Drives the tournament from the main menu's button to the loaded run by pressing real buttons,
// then checks the profile, the widgets and what the host recorded. A test installs a date service,
// opens the menu with 1.3 passed and opens the ranking screen, in that order, because the screen
// and the entry both wait for the service's answer. StepService delivers that answer, so a test
// can press buttons or move the clock while a request is still out. The purse, the day's run count
// and the season scores sit in the profile shared by the menu and the test, which is why tests
// also write them directly.
constexpr const char* kTournamentButton = "MainMenu/PanelMainMenu/Buttons/BtnTournament";
constexpr const char* kChallenge = "Tournament/Player/BtnChallenge";

class TournamentMenuTest : public TournamentWorld {
protected:
    // Looked up in the live records on each call, so a test can both read and change the purse,
    // and picks up the current records after a relaunch instead of holding an old reference.
    PlayerResourcesData& purse() { return records().playerResources; }
    // The same count as the profile's countPlayTournament: a test that sets that field to 3 reads
    // 3 here.
    int Runs() { return TournamentSeason::RunsToday(); }
};

TEST_F(TournamentMenuTest, TheButtonShowsOnceStage13IsPassedOnNormal) {
    const struct {
        const char* name;
        // The flags run Normal, Hard, Crazy, so {false, true, false} is a stage passed on Hard
        // alone. That case must stay locked, since only the first flag opens the tournament.
        std::vector<std::pair<std::string, std::vector<bool>>> passed;
        bool shown;
    } cases[] = {
        {"a new player", {}, false},
        {"up to 1.2", {{"1.1", {true, false, false}}, {"1.2", {true, false, false}}}, false},
        {"1.3 on Hard only", {{"1.3", {false, true, false}}}, false},
        {"1.3 on Normal", {{"1.3", {true, false, false}}}, true},
        {"1.3 on every difficulty", {{"1.3", {true, true, true}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Relaunch());
        for (const auto& [stage, flags] : c.passed) Pass(stage, flags);
        OpenMenu();
        EXPECT_EQ(Shown(kTournamentButton), c.shown);
        EXPECT_EQ(MainMenu::IsAvailablePlayTournament(), c.shown);
        // A locked tournament cannot be opened from code either.
        menu->ShowTournament();
        // Opening the tournament starts a wait on the host, so an empty list proves that the call
        // was turned away before it asked the service anything.
        EXPECT_EQ(host.waitSeconds.empty(), !c.shown);
    }
}

TEST_F(TournamentMenuTest, SurvivalStartsAPlainSurvivalRun) {
    // Stands for a flag left over from an earlier tournament run. The Survival button has to clear
    // it, or the plain run would start as a tournament one.
    GameData::Instance().isTournamentRun = true;
    OpenMenu();
    ASSERT_TRUE(Shown("MainMenu/PanelMainMenu/Buttons/BtnSurvival"));
    ASSERT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnSurvival"));
    EXPECT_EQ(GameData::Instance().mode, GameMode::Survival);
    EXPECT_FALSE(GameData::Instance().isTournamentRun);
    EXPECT_EQ(host.loads, std::vector<std::string>{"GamePlay"});
}

TEST_F(TournamentMenuTest, WithoutAnAnswerTheScreenStaysShutAndALongToastSaysSo) {
    InstallScripted();
    Reply(std::nullopt);  // the service's first request fails: no date is kept
    OpenUnlockedMenu();
    ASSERT_TRUE(Click(kTournamentButton));
    // The wait is recorded with its limit of 15 seconds, and the screen stays shut behind it until
    // the service replies.
    EXPECT_EQ(host.waitSeconds, std::vector<int>{15});
    EXPECT_TRUE(host.waiting);
    // The first request went out when the service was installed and failed, so no date is held and
    // the press has to ask again: 1 + 1 = 2.
    EXPECT_EQ(scripted->begun, 2);
    // A second press while the answer is awaited asks nothing more.
    ASSERT_TRUE(Click(kTournamentButton));
    EXPECT_EQ(scripted->begun, 2);
    Reply(std::nullopt);
    EXPECT_FALSE(host.waiting);
    EXPECT_EQ(host.longToasts, std::vector<std::string>{"Fetching data failed"});
    // A failed answer ends the wait and leaves the player on the main panel, with no half-opened
    // tournament scene to back out of.
    EXPECT_EQ(menu->currentScene, SceneMenu::Main);
    EXPECT_FALSE(Shown("Tournament"));
}

TEST_F(TournamentMenuTest, TheScreenShowsTheSeasonThePlayerAndTheFreeEntryAndBackClosesIt) {
    InstallLocalClock();
    // The score goes in before the menu opens, so the screen and the badges are built from it.
    // 1250 lies between Bronze and the 2000 needed for Silver.
    TournamentSeason::AddRunScore(Season(wall), 1250);
    OpenUnlockedMenu();
    OpenTournament();
    ASSERT_TRUE(Shown("Tournament"));
    EXPECT_FALSE(host.waiting);
    EXPECT_EQ(menu->currentScene, SceneMenu::Tournament);
    EXPECT_FALSE(Shown("MainMenu/PanelMainMenu"));
    EXPECT_EQ(TextOf("Tournament/Season/TextStartDate"), "START: 21/12");
    EXPECT_EQ(TextOf("Tournament/Season/TextEndDate"), "END: 27/12");
    // Wednesday 10:00 to Sunday 23:59:59.
    EXPECT_EQ(TextOf("Tournament/Season/TextRemainingTime"), "4D 13H 59M 59S");
    EXPECT_EQ(TextOf("Tournament/Player/PlayerScore"), "1,250");
    EXPECT_EQ(TextOf("Tournament/Player/RankName"), "BRONZE");
    EXPECT_EQ(TextOf("Tournament/Player/ProgressBack/ProgressText"), "1250/2000");
    auto* fill = menu->canvas()->Find<engine::ui::Image>("Tournament/Player/ProgressBack/Fill");
    ASSERT_NE(fill, nullptr);
    // The bar measures progress inside the current rank, not from zero. With Bronze starting at
    // 500 it is (1250 - 500) / (2000 - 500) = 0.5, while the text beside it shows the plain
    // 1250/2000, which would fill 0.625.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    // The first day's two free tickets.
    EXPECT_TRUE(Shown("Tournament/Player/GroupTicket"));
    EXPECT_FALSE(Shown("Tournament/Player/GroupGem"));
    EXPECT_EQ(TextOf("Tournament/Player/GroupTicket/TextFreeEntrance"), "2");
    // The list is the player's own season, said plainly.
    EXPECT_EQ(TextOf("Tournament/GroupRank/Note"), "YOUR OWN SEASONS ON THIS DEVICE");
    // With the local board a row stands for a season, not a player, so one scored week gives one
    // row and its name is the week's dates.
    ASSERT_EQ(menu->hudTournament.rankData.size(), 1u);
    EXPECT_EQ(menu->hudTournament.rankData[0].playerName, "WEEK 21/12 - 27/12");
    EXPECT_EQ(menu->hudTournament.rankData[0].rankName, "BRONZE");
    // The reward badge: Bronze can be claimed.
    EXPECT_TRUE(Shown("Tournament/Tabs/BtnTabReward/Noti"));
    EXPECT_EQ(TextOf("Tournament/Tabs/BtnTabReward/Noti/Number"), "1");

    // The test's wall clock does not move here, so the second that drops off the countdown comes
    // from the frames alone.
    Frames(60);  // a second later
    EXPECT_EQ(TextOf("Tournament/Season/TextRemainingTime"), "4D 13H 59M 58S");

    PressBack();
    EXPECT_EQ(menu->currentScene, SceneMenu::Main);
    EXPECT_FALSE(Shown("Tournament"));
    EXPECT_TRUE(Shown("MainMenu/PanelMainMenu"));
    // Bronze was not claimed, so the badge is still on the menu's own button after the screen
    // closes.
    EXPECT_TRUE(Shown("MainMenu/PanelMainMenu/Buttons/BtnTournament/Noti"));
}

TEST_F(TournamentMenuTest, AClaimPaysOnceAndClearsItsBadges) {
    InstallLocalClock();
    // The lower bound of a rank belongs to it: 2000 already counts as Silver. That leaves two
    // rewards to claim, Bronze and Silver, and hence the 2 on the button's badge.
    TournamentSeason::AddRunScore(Season(wall), 2000);  // exactly Silver
    OpenUnlockedMenu();
    EXPECT_EQ(TextOf("MainMenu/PanelMainMenu/Buttons/BtnTournament/Noti/Number"), "2");
    OpenTournament();
    ASSERT_TRUE(Click("Tournament/Tabs/BtnTabReward"));
    EXPECT_TRUE(Shown("Tournament/GroupRewards"));
    EXPECT_FALSE(Shown("Tournament/GroupRank"));
    EXPECT_EQ(TextOf("Tournament/GroupRewards/Reward2/RankName"), "SILVER");
    EXPECT_EQ(TextOf("Tournament/GroupRewards/Reward2/RankPoint"), "Score: 2000");
    // The rank above Silver is not reached, so its row shows the lock.
    EXPECT_TRUE(Shown("Tournament/GroupRewards/Reward3/LabelLocked"));
    const int coins = purse().coin;
    ASSERT_TRUE(Click("Tournament/GroupRewards/Reward2/BtnClaim"));
    EXPECT_EQ(host.shownRewards.size(), 1u);
    EXPECT_GT(purse().coin, coins);
    EXPECT_FALSE(Shown("Tournament/GroupRewards/Reward2/BtnClaim"));
    EXPECT_TRUE(Shown("Tournament/GroupRewards/Reward2/LabelAchieved"));
    // The tab's badge and the main menu's badge count the same unclaimed rewards, so one claim
    // must bring both from 2 down to 1.
    EXPECT_EQ(TextOf("Tournament/Tabs/BtnTabReward/Noti/Number"), "1");
    EXPECT_EQ(TextOf("MainMenu/PanelMainMenu/Buttons/BtnTournament/Noti/Number"), "1");
    const int paid = purse().coin;
    // The hidden button pressed from code pays nothing more.
    menu->hudTournament.Claim(TournamentRank::Silver);
    EXPECT_EQ(purse().coin, paid);
    ASSERT_TRUE(Click("Tournament/GroupRewards/Reward1/BtnClaim"));
    // With Bronze claimed as well nothing is left, and the badge is hidden instead of showing 0.
    EXPECT_FALSE(Shown("Tournament/Tabs/BtnTabReward/Noti"));
}

// The ticket, the run count and the scene load must all happen once per answered entry. The test
// presses Back, clicks again and posts the event again while the first entry still waits, then
// looks for any second effect.
TEST_F(TournamentMenuTest, AFreeEntryTakesOneTicketNoGemsAndStartsATournamentRunOnceWhateverIsPressed) {
    InstallLocalClock();
    OpenUnlockedMenu();
    OpenTournament();
    const int gems = purse().gem;
    ASSERT_EQ(purse().tournamentTicket, 2);
    ASSERT_TRUE(Click(kChallenge));
    EXPECT_TRUE(host.waiting);
    PressBack();  // the wait overlay holds the screen
    EXPECT_EQ(menu->currentScene, SceneMenu::Tournament);
    ASSERT_TRUE(Click(kChallenge));  // a double click before the answer
    menu->StartChallenge(0);         // and the event posted again
    StepService();
    // The second step gives a wrongly queued second request the chance to be answered; without it
    // a double charge could go unnoticed.
    StepService();
    EXPECT_FALSE(host.waiting);
    EXPECT_EQ(purse().tournamentTicket, 1);
    EXPECT_EQ(purse().gem, gems);
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(GameData::Instance().mode, GameMode::Survival);
    EXPECT_TRUE(GameData::Instance().isTournamentRun);
    EXPECT_EQ(host.loads, std::vector<std::string>{"GamePlay"});
    // One wait for opening the screen and one for the entry. The repeated presses add none.
    EXPECT_EQ(host.waitSeconds, (std::vector<int>{15, 15}));
}

TEST_F(TournamentMenuTest, TheDaysEntriesCostTicketsThenRisingGemsAndTheSixthIsRefused) {
    InstallLocalClock();
    OpenUnlockedMenu();
    purse().gem = 1000;
    // The purse after each of the five runs. The first two use the free tickets, then the price
    // doubles: 1000 - 75 = 925, 925 - 150 = 775, 775 - 300 = 475.
    const int gemsAfter[] = {1000, 1000, 925, 775, 475};
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run + 1);
        OpenMenu();
        OpenTournament();
        ASSERT_TRUE(Click(kChallenge));
        StepService();
        EXPECT_EQ(purse().gem, gemsAfter[run]);
        // No run is played in this loop, so the count goes up on entering, not on finishing.
        EXPECT_EQ(Runs(), run + 1);
        // One load on each pass, not a growing list: opening the menu again starts with an empty
        // host record.
        EXPECT_EQ(host.loads, std::vector<std::string>{"GamePlay"});
    }
    OpenMenu();
    OpenTournament();
    EXPECT_TRUE(Shown("Tournament/Player/Closed"));
    EXPECT_FALSE(Shown("Tournament/Player/GroupGem"));
    EXPECT_FALSE(Shown("Tournament/Player/GroupTicket"));
    // Tickets in hand must not get round the day's limit. The limit is checked before the price,
    // so the dialog appears and all 9 tickets remain.
    purse().tournamentTicket = 9;  // whatever the resources
    ASSERT_TRUE(Click(kChallenge));
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].text, "you have exceeded the number of times you can play tournament today.");
    EXPECT_EQ(host.dialogs[0].title, "NOTICE");
    EXPECT_FALSE(host.waiting);
    EXPECT_TRUE(host.loads.empty());
    EXPECT_EQ(purse().tournamentTicket, 9);
    EXPECT_EQ(Runs(), 5);
}

// An entry the purse cannot pay for is refused on the press itself, before a request goes to the
// service, so there is no wait to end and nothing to give back.
TEST_F(TournamentMenuTest, TooFewGemsGiveAToastAndTakeNothing) {
    InstallLocalClock();
    OpenUnlockedMenu();
    OpenTournament();
    purse().tournamentTicket = 0;
    // Three runs already counted make the next one the fourth, priced at 150; 149 gems is the
    // nearest miss.
    ProfileManager::userProfile().countPlayTournament.Set(3);
    purse().gem = 149;
    ASSERT_TRUE(Click(kChallenge));
    // The screen opened with free tickets and the purse was changed behind it, so this label shows
    // that the press works out the entry's price afresh.
    EXPECT_EQ(TextOf("Tournament/Player/GroupGem/TextGemChallenge"), "150 GEMS");
    EXPECT_EQ(host.toasts, std::vector<std::string>{"not enough gems"});
    EXPECT_TRUE(host.waitSeconds.size() == 1u);  // only the screen's own wait
    EXPECT_EQ(purse().gem, 149);
    EXPECT_EQ(Runs(), 3);
}

// The price is settled on the press, but the charge waits for the answer, and that answer may turn
// the day. If the price is no longer the one the player agreed to, the entry stops, the screen
// shows the new one and nothing is taken.
TEST_F(TournamentMenuTest, APriceThatChangedBeforeTheAnswerIsShownAgainNotCharged) {
    InstallLocalClock();
    OpenUnlockedMenu();
    OpenTournament();
    purse().tournamentTicket = 0;
    purse().gem = 500;
    ProfileManager::userProfile().countPlayTournament.Set(3);
    ASSERT_TRUE(Click(kChallenge));  // 150 gems on the fourth run
    wall = MakeDateTime(2026, 12, 24, 0, 0, 5);  // the answer comes on the next day
    // The answer is dated the 24th, so the day's reset runs first: the count goes from 3 to 0 and
    // the tickets from 0 to 2. The entry is now free instead of 150 gems, which no longer matches
    // the press.
    StepService();
    EXPECT_FALSE(host.waiting);
    EXPECT_TRUE(host.loads.empty());
    EXPECT_EQ(purse().gem, 500);
    EXPECT_EQ(Runs(), 0);
    EXPECT_TRUE(Shown("Tournament/Player/GroupTicket"));
    EXPECT_EQ(TextOf("Tournament/Player/GroupTicket/TextFreeEntrance"), "2");
    // Pressed again, the new day's free entry goes through.
    ASSERT_TRUE(Click(kChallenge));
    StepService();
    EXPECT_EQ(purse().gem, 500);
    EXPECT_EQ(purse().tournamentTicket, 1);
    EXPECT_EQ(host.loads, std::vector<std::string>{"GamePlay"});
}

// A leaderboard as a service would give it.
struct ServiceBoard : TournamentBoard {
    std::vector<TournamentData> entries;
    std::vector<TournamentData> Entries() const override { return entries; }
    // An empty name means the board does not know the player; the screen then writes "Player
    // Unknown".
    std::string RowName(const TournamentData& entry) const override { return entry.id == "p2" ? "Ana" : ""; }
    // A board that is not local drops the note about the device's own seasons, and its first three
    // places take titles of their own.
    bool IsLocal() const override { return false; }
};

TEST_F(TournamentMenuTest, AServiceBoardNamesTheTopThreePlacesAndUnknownPlayers) {
    InstallLocalClock();
    ServiceBoard board;
    // The entries are already in falling order of score, so this test does not tell whether the
    // screen sorts them. 499 is one short of Bronze and gives the lowest rank.
    board.entries = {{"p1", 45000, 0, false}, {"p2", 21000, 0, false}, {"p3", 2000, 0, false}, {"p4", 499, 0, false}};
    OpenUnlockedMenu();
    // The menu keeps a plain pointer, so the board must outlive its use, and emptying the entries
    // later is seen when the screen is opened again.
    menu->tournamentBoard = &board;
    OpenTournament();
    EXPECT_EQ(TextOf("Tournament/GroupRank/Note"), "");
    const auto& rows = menu->hudTournament.rankData;
    ASSERT_EQ(rows.size(), 4u);
    // The first three names come from the place and not from the score: third place is CHALLENGER
    // although its tier is Silver. From the fourth place on the name is that of the tier.
    const struct {
        int place;
        const char* rankName;
        const char* name;
        TournamentRank tier;
    } expected[] = {
        {1, "GRAND MASTER", "Player Unknown", TournamentRank::Legend},
        {2, "MASTER", "Ana", TournamentRank::Diamond},
        {3, "CHALLENGER", "Player Unknown", TournamentRank::Silver},
        {4, "DUCKY", "Player Unknown", TournamentRank::Ducky},
    };
    const auto& top = GameData::Instance().tournamentTopRankRewards;
    ASSERT_TRUE(top.has_value());
    ASSERT_EQ(top->count(1), 1u);  // the places are keyed from 1
    EXPECT_FALSE(rows[0].rewards.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].indexRank, expected[i].place);
        EXPECT_EQ(rows[i].rankName, expected[i].rankName);
        EXPECT_EQ(rows[i].playerName, expected[i].name);
        EXPECT_EQ(rows[i].tier, expected[i].tier);
        auto reward = top->find(rows[i].indexRank);
        // Only the first three places carry rewards, as many as the table lists for that place. A
        // place absent from the table is expected to have none.
        EXPECT_EQ(rows[i].rewards.size(), i < 3 && reward != top->end() ? reward->second.size() : 0u);
    }
    // The rows on screen read the same.
    EXPECT_EQ(TextOf("Tournament/GroupRank/Rows/Row/Name"), "Player Unknown");
    EXPECT_FALSE(Shown("Tournament/GroupRank/Empty"));

    // An empty board shows an empty list, said so.
    board.entries.clear();
    // The list is built when the screen opens, so it has to be closed and opened again to show the
    // emptied board.
    PressBack();
    OpenTournament();
    EXPECT_TRUE(menu->hudTournament.rankData.empty());
    EXPECT_TRUE(Shown("Tournament/GroupRank/Empty"));
    EXPECT_FALSE(Shown("Tournament/GroupRank/Rows/Row"));
}

TEST_F(TournamentMenuTest, TheEntryNeedsAFreshAnswerOfACurrentVersion) {
    const struct {
        const char* name;
        std::optional<int> code;
        const char* text;
        const char* title;
        bool storeOpens;
    } cases[] = {
        {"no answer", std::nullopt, "Data verification failed. Please try again!", "NOTICE", false},
        {"a version that may not enter", 2, "Please update to the latest version to join Tournament", "Update", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Relaunch());
        InstallScripted();
        // This answers the request made on installing, so a date is held and opening the screen
        // sends no request. The entry's own is therefore the second.
        Reply(0);
        OpenUnlockedMenu();
        OpenTournament();
        ASSERT_TRUE(Shown("Tournament"));
        const int tickets = purse().tournamentTicket;
        ASSERT_TRUE(Click(kChallenge));
        EXPECT_TRUE(host.waiting);
        EXPECT_EQ(scripted->begun, 2) << "the entry asks again";
        // The reply takes its date from the wall clock, so an answer to the entry is five seconds
        // newer than the one the screen opened with.
        wall += std::chrono::seconds(5);
        Reply(c.code);
        EXPECT_FALSE(host.waiting);
        ASSERT_EQ(host.dialogs.size(), 1u);
        EXPECT_EQ(host.dialogs[0].text, c.text);
        EXPECT_EQ(host.dialogs[0].title, c.title);
        host.Answer(true);
        // Accepting the dialog leads to the store only for the outdated version. After a failed
        // check it merely closes the message.
        EXPECT_EQ(host.storeOpens, c.storeOpens ? 1 : 0);
        EXPECT_EQ(purse().tournamentTicket, tickets);
        EXPECT_EQ(Runs(), 0);
        EXPECT_TRUE(host.loads.empty());
        EXPECT_FALSE(GameData::Instance().isTournamentRun);
    }
}

TEST_F(TournamentMenuTest, TheSeasonAndTheDayFollowTheServiceDateAndAClockSetBackResetsNothing) {
    InstallLocalClock();
    const std::string week1 = Season(wall);
    TournamentSeason::AddRunScore(week1, 600);
    OpenUnlockedMenu();
    OpenTournament();
    ASSERT_TRUE(Click("Tournament/Tabs/BtnTabReward"));
    ASSERT_TRUE(Click("Tournament/GroupRewards/Reward1/BtnClaim"));
    ASSERT_TRUE(TournamentSeason::IsClaimed(TournamentRank::Bronze));
    ProfileManager::userProfile().countPlayTournament.Set(5);
    purse().tournamentTicket = 0;
    purse().Save();
    // The relaunch below reads the profile back from its save, so the claim, the five runs and the
    // empty tickets must be written first.
    ASSERT_TRUE(ProfileManager::SaveAll());

    // The machine's clock set back a week and the game started again.
    wall = MakeDateTime(2026, 12, 16, 9, 0, 0);
    // The fixture keeps its clock, with the latest date seen, across installs. The service
    // therefore does not follow the wall back to the 16th, and neither the week nor the day is
    // reset.
    ASSERT_TRUE(Relaunch());
    InstallLocalClock();
    OpenMenu();
    OpenTournament();
    EXPECT_EQ(static_cast<std::string>(ProfileManager::userProfile().weekLastLogin), week1);
    EXPECT_EQ(TextOf("Tournament/Season/TextStartDate"), "START: 21/12");
    EXPECT_TRUE(TournamentSeason::IsClaimed(TournamentRank::Bronze));
    EXPECT_EQ(TextOf("Tournament/Player/PlayerScore"), "600");
    EXPECT_EQ(Runs(), 5);
    EXPECT_EQ(records().playerResources.tournamentTicket, 0);
    EXPECT_TRUE(Shown("Tournament/Player/Closed"));

    // The next day by the clock: the day turns, the week does not.
    wall = MakeDateTime(2026, 12, 24, 8, 0, 0);
    InstallLocalClock();
    OpenMenu();
    OpenTournament();
    EXPECT_EQ(Runs(), 0);
    EXPECT_EQ(records().playerResources.tournamentTicket, 2);
    // A claim belongs to the week, so the new day refills the tickets and clears the count but
    // leaves Bronze claimed.
    EXPECT_TRUE(TournamentSeason::IsClaimed(TournamentRank::Bronze));

    // The next week: the claims are open again and the new season starts at 0.
    wall = MakeDateTime(2026, 12, 28, 0, 0, 1);
    InstallLocalClock();
    OpenMenu();
    OpenTournament();
    EXPECT_EQ(TextOf("Tournament/Season/TextStartDate"), "START: 28/12");
    EXPECT_EQ(TextOf("Tournament/Season/TextEndDate"), "END: 03/01");
    EXPECT_FALSE(TournamentSeason::IsClaimed(TournamentRank::Bronze));
    EXPECT_EQ(TextOf("Tournament/Player/PlayerScore"), "0");
    // Scores are kept under their own week, so starting a season at 0 leaves the 600 of the old
    // one in place.
    EXPECT_EQ(TournamentSeason::Score(week1), 600);
    ASSERT_EQ(menu->hudTournament.rankData.size(), 1u);  // the old season stays listed
}

}  // namespace
}  // namespace game::test
