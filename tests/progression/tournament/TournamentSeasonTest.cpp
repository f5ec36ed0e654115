// The tournament in the stored profile: season scores kept across launches, the week and the day
// rolling over only forward, tier claims and top-place rewards paid once, and an entry charged
// once whatever calls it again.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "profile/records/ProfileWorld.h"
#include "progression/tournament/TournamentBoard.h"
#include "progression/tournament/TournamentSeason.h"

namespace game::test {
namespace {

// Season scores, claims, runs and tickets are changed through TournamentSeason and checked in the
// live records, often again after Relaunch, which shows that the change was stored and not just
// held in memory. CheckWeek and CheckDay move the stored week and day forward and reset what
// belongs to them. An entry goes from Quote, which reads the runs and tickets, to TournamentEntry,
// whose Charge takes the payment and counts the run. The last tests need no stored profile.
constexpr const char* kSeasonWeek1 = "211227122026";  // 21/12 - 27/12/2026
constexpr const char* kSeasonWeek2 = "281203012027";  // 28/12/2026 - 03/01/2027

class TournamentSeasonTest : public ProfileWorld {
protected:
    // Returns a reference into the live records, so a test can set a balance directly.
    PlayerResourcesData& purse() { return records().playerResources; }
    // Marks the tiers as claimed without paying them. Each tier has its own item in the profile,
    // so each is set by name.
    void ClaimAllSix() {
        profile().isClaimedRank1.Set(true);
        profile().isClaimedRank2.Set(true);
        profile().isClaimedRank3.Set(true);
        profile().isClaimedRank4.Set(true);
        profile().isClaimedRank5.Set(true);
        profile().isClaimedRank6.Set(true);
    }
    int ClaimedCount() {
        int n = 0;
        // Counting starts at 1 because tier 0 is Ducky, which has no claim.
        for (int tier = 1; tier <= 6; ++tier) n += TournamentSeason::IsClaimed(static_cast<TournamentRank>(tier));
        return n;
    }
};

// AddRunScore returns the season's new total, 300 + 250 = 550. A run of zero or a negative score
// leaves the total alone, and each season has its own sum.
TEST_F(TournamentSeasonTest, SeasonScoresAreKeptPerSeasonAcrossLaunches) {
    EXPECT_EQ(TournamentSeason::AddRunScore(kSeasonWeek1, 300), 300);
    EXPECT_EQ(TournamentSeason::AddRunScore(kSeasonWeek1, 250), 550);
    EXPECT_EQ(TournamentSeason::AddRunScore(kSeasonWeek1, 0), 550);
    EXPECT_EQ(TournamentSeason::AddRunScore(kSeasonWeek1, -40), 550);
    EXPECT_EQ(TournamentSeason::AddRunScore(kSeasonWeek2, 70), 70);
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(TournamentSeason::Score(kSeasonWeek1), 550);
    EXPECT_EQ(TournamentSeason::Score(kSeasonWeek2), 70);
    // A season without runs reads as 0, and asking for it adds no entry: the list below still has
    // two.
    EXPECT_EQ(TournamentSeason::Score("040110012027"), 0);
    // The latest season first.
    const auto seasons = TournamentSeason::Seasons();
    ASSERT_EQ(seasons.size(), 2u);
    EXPECT_EQ(seasons[0].id, kSeasonWeek2);
    EXPECT_EQ(seasons[1].id, kSeasonWeek1);
}

// Unreadable text is treated as an empty list, so the next run starts from 0 and its score
// replaces the text with one that reads back.
TEST_F(TournamentSeasonTest, AStoredSeasonTextThatDoesNotReadCountsAsNoSeason) {
    profile().tournamentSeasons.Set("{not json");
    EXPECT_EQ(TournamentSeason::Score(kSeasonWeek1), 0);
    EXPECT_TRUE(TournamentSeason::Seasons().empty());
    EXPECT_EQ(TournamentSeason::AddRunScore(kSeasonWeek1, 10), 10);
    EXPECT_EQ(TournamentSeason::Score(kSeasonWeek1), 10);
}

TEST_F(TournamentSeasonTest, OnlyALaterWeekClearsTheClaimsAndTheGunProfile) {
    // The first week is accepted because the profile has no later one stored; it is the mark that
    // the weeks below are compared with.
    ASSERT_TRUE(TournamentSeason::CheckWeek(kSeasonWeek2));
    ClaimAllSix();
    profile().tournamentGunProfile.Set("gun 3");
    // The same week again, an earlier one (a clock set back) and no week at all change nothing.
    for (const char* week : {kSeasonWeek2, kSeasonWeek1, "garbage"}) {
        EXPECT_FALSE(TournamentSeason::CheckWeek(week)) << week;
        EXPECT_EQ(ClaimedCount(), 6) << week;
        // The stored week must stay too. If an earlier week replaced it, setting the clock forward
        // again would look like a new week and open the claims a second time.
        EXPECT_EQ(static_cast<std::string>(profile().weekLastLogin), kSeasonWeek2);
    }
    EXPECT_TRUE(TournamentSeason::CheckWeek("040110012027"));
    EXPECT_EQ(ClaimedCount(), 0);
    EXPECT_EQ(static_cast<std::string>(profile().tournamentGunProfile), "");
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(static_cast<std::string>(profile().weekLastLogin), "040110012027");
}

// The cases depend on their order, since each day that rolls over becomes the stored day for the
// next case. Tickets are raised to two, not increased by two: 1 becomes 2, and 7 stays 7.
TEST_F(TournamentSeasonTest, ANewDayResetsTheRunsAndTopsTheTicketsUpOnlyGoingForward) {
    const struct {
        int tickets, runs, day;
        bool rolls;
        int ticketsAfter, runsAfter;
    } cases[] = {
        {0, 5, 20000, true, 2, 0},   // a new day: two free tickets, no runs
        {1, 3, 20001, true, 2, 0},   // topped up to two
        {7, 4, 20002, true, 7, 0},   // more than two are kept
        {0, 5, 20002, false, 0, 5},  // the same day
        {0, 5, 19990, false, 0, 5},  // an earlier day (the clock set back)
    };
    // Sets a known stored day, so that 20000 in the first case is one day later.
    ASSERT_TRUE(TournamentSeason::CheckDay(19999));
    for (const auto& c : cases) {
        // Tickets and runs are set anew for each case; only the stored day carries over.
        purse().tournamentTicket = c.tickets;
        profile().countPlayTournament.Set(c.runs);
        EXPECT_EQ(TournamentSeason::CheckDay(c.day), c.rolls) << c.day;
        EXPECT_EQ(purse().tournamentTicket, c.ticketsAfter) << c.day;
        EXPECT_EQ(TournamentSeason::RunsToday(), c.runsAfter) << c.day;
    }
}

TEST_F(TournamentSeasonTest, ATierIsPaidOnceAtExactlyItsScoreAndDuckyPaysNothing) {
    const int coins = purse().coin;
    const int gems = purse().gem;
    // One point below Bronze's 500 is refused, and the refusal leaves the tier open for the claim
    // at 500 further down.
    EXPECT_FALSE(TournamentSeason::ClaimTier(TournamentRank::Bronze, 499).has_value());
    EXPECT_EQ(TournamentSeason::ClaimableTierCount(499), 0);
    // A score of 2000 reaches Bronze and Silver, so two tiers are open. Once Bronze is paid, the
    // same score leaves one.
    EXPECT_EQ(TournamentSeason::ClaimableTierCount(2000), 2);
    const auto paid = TournamentSeason::ClaimTier(TournamentRank::Bronze, 500);
    ASSERT_TRUE(paid.has_value());
    EXPECT_FALSE(paid->empty());
    EXPECT_GT(purse().coin, coins);
    // The balance after the one valid payment; the refused claims, before and after the relaunch,
    // must not move it.
    const int coinsAfter = purse().coin;
    EXPECT_FALSE(TournamentSeason::ClaimTier(TournamentRank::Bronze, 500).has_value());
    EXPECT_FALSE(TournamentSeason::ClaimTier(TournamentRank::Ducky, 90000).has_value());
    EXPECT_EQ(purse().coin, coinsAfter);
    EXPECT_EQ(TournamentSeason::ClaimableTierCount(2000), 1);
    ASSERT_TRUE(Relaunch());
    EXPECT_TRUE(TournamentSeason::IsClaimed(TournamentRank::Bronze));
    EXPECT_FALSE(TournamentSeason::ClaimTier(TournamentRank::Bronze, 500).has_value());
    EXPECT_EQ(records().playerResources.coin, coinsAfter);
    EXPECT_GE(records().playerResources.gem, gems);
}

// Gives final places from a map filled by the test. A season missing from the map has no place,
// which is different from a place without a reward.
struct FixedPlacing : TournamentPlacing {
    std::map<std::string, int> places;
    std::optional<int> FinalPlace(const std::string& seasonId) const override {
        auto it = places.find(seasonId);
        return it == places.end() ? std::nullopt : std::optional<int>(it->second);
    }
};

TEST_F(TournamentSeasonTest, TopPlaceRewardsArePaidOncePerSeasonAndNeverByTheLocalBoard) {
    const auto& top = GameData::Instance().tournamentTopRankRewards;
    ASSERT_TRUE(top.has_value());
    ASSERT_FALSE(top->empty());
    // Taking the first place in the loaded table ensures that a reward exists for it, whatever
    // places the table lists.
    const int place = top->begin()->first;
    // The local placing pays nothing and must not mark the season as paid either, since the same
    // season is paid through the other placing just below.
    EXPECT_FALSE(TournamentSeason::PayTopRankReward(kSeasonWeek1, LocalTournamentPlacing{}).has_value());
    FixedPlacing placing;
    placing.places = {{kSeasonWeek1, place}, {kSeasonWeek2, 999}};
    EXPECT_TRUE(TournamentSeason::PayTopRankReward(kSeasonWeek1, placing).has_value());
    EXPECT_FALSE(TournamentSeason::PayTopRankReward(kSeasonWeek1, placing).has_value());
    EXPECT_FALSE(TournamentSeason::PayTopRankReward(kSeasonWeek2, placing).has_value());  // no reward for the place
    ASSERT_TRUE(Relaunch());
    // The payment is remembered in the profile, so a relaunch with the same placing does not pay
    // again.
    EXPECT_FALSE(TournamentSeason::PayTopRankReward(kSeasonWeek1, placing).has_value());
    EXPECT_TRUE(LocalTournamentBoard{}.Entries().at(0).received);
}

TEST_F(TournamentSeasonTest, AFreeEntryTakesOneTicketAndNoGemsOnce) {
    purse().tournamentTicket = 2;
    purse().gem = 500;
    // The quote is taken once, here, and the entry keeps it; Charge works from this offer.
    TournamentEntry entry(TournamentSeason::Quote());
    ASSERT_EQ(entry.quote().kind, EntryQuote::Kind::Ticket);
    EXPECT_TRUE(entry.Charge());
    // The entry remembers that it was charged. Without that, the second call would take the other
    // ticket and count a second run.
    EXPECT_FALSE(entry.Charge());  // a second answer charges nothing more
    EXPECT_EQ(purse().tournamentTicket, 1);
    EXPECT_EQ(purse().gem, 500);
    EXPECT_EQ(TournamentSeason::RunsToday(), 1);
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(records().playerResources.tournamentTicket, 1);
    EXPECT_EQ(TournamentSeason::RunsToday(), 1);
}

TEST_F(TournamentSeasonTest, ADayOfEntriesPaysTicketsThenRisingGemsAndRefusesTheSixth) {
    purse().tournamentTicket = 0;
    profile().countPlayTournament.Set(0);
    ASSERT_TRUE(TournamentSeason::CheckDay(20000));  // two free tickets
    // Enough for the whole day: 1000 - 75 = 925, then - 150 = 775, then - 300 = 475.
    purse().gem = 1000;
    const struct {
        EntryQuote::Kind kind;
        int gemsAfter;
    } runs[] = {
        {EntryQuote::Kind::Ticket, 1000}, {EntryQuote::Kind::Ticket, 1000}, {EntryQuote::Kind::Gems, 925},
        {EntryQuote::Kind::Gems, 775},    {EntryQuote::Kind::Gems, 475},
    };
    for (const auto& run : runs) {
        // A new quote is needed for each run, because the Charge before it changed the run count
        // and perhaps the tickets.
        TournamentEntry entry(TournamentSeason::Quote());
        EXPECT_EQ(entry.quote().kind, run.kind);
        EXPECT_TRUE(entry.Charge());
        EXPECT_EQ(purse().gem, run.gemsAfter);
    }
    EXPECT_EQ(TournamentSeason::RunsToday(), 5);
    TournamentEntry sixth(TournamentSeason::Quote());
    EXPECT_EQ(sixth.quote().kind, EntryQuote::Kind::Closed);
    EXPECT_FALSE(sixth.Charge());
    // A quote taken before the fifth run and charged after it is refused too.
    EXPECT_FALSE(TournamentEntry({EntryQuote::Kind::Gems, 75}).Charge());
    EXPECT_EQ(purse().gem, 475);
    EXPECT_EQ(TournamentSeason::RunsToday(), 5);
}

// With three runs made the price is 150, and 149 gems are one short. A refused charge must leave
// the gems and the run count as they were.
TEST_F(TournamentSeasonTest, AnEntryThePurseCannotPayTakesNothing) {
    profile().countPlayTournament.Set(3);
    purse().tournamentTicket = 0;
    purse().gem = 149;
    TournamentEntry entry(TournamentSeason::Quote());
    EXPECT_EQ(entry.quote(), (EntryQuote{EntryQuote::Kind::Gems, 150}));
    EXPECT_FALSE(entry.Charge());
    // A ticket quote is refused as well when the purse holds no ticket; the quote alone does not
    // pay.
    EXPECT_FALSE(TournamentEntry({EntryQuote::Kind::Ticket, 0}).Charge());
    EXPECT_EQ(purse().gem, 149);
    EXPECT_EQ(TournamentSeason::RunsToday(), 3);
}

TEST(TournamentSeasonWithoutProfileTest, ScoresLiveInMemoryAndNothingElseMoves) {
    // This test uses no fixture and relies on earlier tests having closed their profile. With one
    // open, the scores would not be the ones held in memory.
    ASSERT_FALSE(ProfileManager::IsReady());
    // The scores in memory belong to the process, so they are cleared before the test and again at
    // its end.
    TournamentSeason::ClearMemory();
    EXPECT_EQ(TournamentSeason::AddRunScore(kSeasonWeek1, 40), 40);
    EXPECT_EQ(TournamentSeason::AddRunScore(kSeasonWeek1, 2), 42);
    EXPECT_EQ(TournamentSeason::Score(kSeasonWeek1), 42);
    // Without a profile there is no stored week or day to move forward, so both checks report no
    // change.
    EXPECT_FALSE(TournamentSeason::CheckWeek(kSeasonWeek2));
    EXPECT_FALSE(TournamentSeason::CheckDay(30000));
    EXPECT_FALSE(TournamentSeason::ClaimTier(TournamentRank::Ducky, 42).has_value());
    TournamentSeason::ClearMemory();
    EXPECT_EQ(TournamentSeason::Score(kSeasonWeek1), 0);
}

TEST(TournamentDataTest, JsonAndTextForms) {
    const TournamentData d{"p7", 1234, 5, true};
    EXPECT_EQ(d.ToText(), "ID: p7 | Primary Gun: 5 | Score: 1234 | Received reward: true");
    EXPECT_EQ(TournamentData::FromJson("p7", d.ToJson()), d);
    // The id comes from the argument, not from the JSON, and fields that are absent become 0, 0
    // and false.
    EXPECT_EQ(TournamentData::FromJson("x", "{}"), (TournamentData{"x", 0, 0, false}));
    // A missing field is accepted but a wrong type is not: an array at the top, a score as text, a
    // flag as a number. The last text is no JSON at all.
    for (const char* bad : {"[1]", "{\"score\":\"9\"}", "{\"received\":1}", "nope"})
        EXPECT_FALSE(TournamentData::FromJson("x", bad).has_value()) << bad;
}

}  // namespace
}  // namespace game::test
