// The tournament's pure rules: the tier of a score, the progress to the next tier (tied tier
// scores included), the entry's price through the day, the tier claims and the season order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "profile/static/StaticRankData.h"
#include "progression/tournament/TournamentRules.h"

namespace game {
namespace {

// Checks rules that take plain values and return plain values, so no profile or fixture is needed.
// Tier tests build their table here from a list of lowest scores: the index becomes the tier, and
// the rewards stay empty because these rules don't read them. Entry price, claim and season tests
// go through rows of inputs with the expected answer, mostly placed on both sides of a limit.
StaticTournamentRankTable TierTable(const std::vector<int>& scores) {
    StaticTournamentRankTable t;
    for (size_t i = 0; i < scores.size(); ++i) t.push_back({static_cast<int>(i), "T" + std::to_string(i), scores[i], {}});
    return t;
}

// The highest row whose score has been reached wins: 499 is still Ducky and 500 is Bronze. The
// last tier has no upper end, and a negative score falls back to the first tier.
TEST(TournamentTierTest, ATierStartsExactlyAtItsLowestScore) {
    const StaticTournamentRankTable table = TierTable({0, 500, 2000, 5000, 10000, 20000, 40000});
    const struct {
        int score;
        TournamentRank tier;
    } cases[] = {
        {0, TournamentRank::Ducky},       {499, TournamentRank::Ducky},     {500, TournamentRank::Bronze},
        {1999, TournamentRank::Bronze},   {2000, TournamentRank::Silver},   {39999, TournamentRank::Diamond},
        {40000, TournamentRank::Legend},  {1 << 30, TournamentRank::Legend}, {-5, TournamentRank::Ducky},
    };
    for (const auto& c : cases) EXPECT_EQ(TierOfScore(table, c.score), c.tier) << c.score;
}

// The fraction counts from the start of the current tier, while the text shows the whole score.
// For 1250 that is (1250 - 500) / (2000 - 500) = 0.5, beside "1250/2000". The top tier has no next
// score, so its text is the score alone and its bar is full.
TEST(TournamentTierTest, ProgressRunsFromThisTierToTheNext) {
    const StaticTournamentRankTable table = TierTable({0, 500, 2000, 5000, 10000, 20000, 40000});
    const struct {
        int score;
        float fraction;
        std::string text;
        bool top;
    } cases[] = {
        {0, 0.0f, "0/500", false},         {250, 0.5f, "250/500", false},   {500, 0.0f, "500/2000", false},
        {1250, 0.5f, "1250/2000", false},  {39999, 19999.0f / 20000.0f, "39999/40000", false},
        {40000, 1.0f, "40000", true},      {90000, 1.0f, "90000", true},
    };
    for (const auto& c : cases) {
        const TierProgress p = ProgressToNextTier(table, c.score);
        EXPECT_NEAR(p.fraction, c.fraction, 1e-6) << c.score;
        EXPECT_EQ(p.text, c.text) << c.score;
        EXPECT_EQ(p.topTier, c.top) << c.score;
    }
}

TEST(TournamentTierTest, TiedTierScoresNeitherDivideByZeroNorStopTheBar) {
    // Silver and Gold share 2000: a score of 2000 is Gold at once, the next step is Platinum.
    const StaticTournamentRankTable table = TierTable({0, 500, 2000, 2000, 3000});
    // Taking the first of the tied rows would give a span of 2000 - 2000 = 0 to divide by. The
    // last tied row gives a span from 2000 to 3000, and the bar starts at 0.
    const TierProgress atTie = ProgressToNextTier(table, 2000);
    EXPECT_EQ(atTie.tier, TournamentRank::Gold);
    EXPECT_EQ(atTie.nextScore, 3000);
    EXPECT_FLOAT_EQ(atTie.fraction, 0.0f);
    // From below, the tie is an ordinary goal: (1000 - 500) / (2000 - 500) is about 0.33.
    const TierProgress below = ProgressToNextTier(table, 1000);
    EXPECT_EQ(below.nextScore, 2000);
    EXPECT_TRUE(std::isfinite(below.fraction));
    // Every tier at 0: the top tier from the start, a full bar.
    const TierProgress flat = ProgressToNextTier(TierTable({0, 0, 0}), 0);
    EXPECT_TRUE(flat.topTier);
    EXPECT_FLOAT_EQ(flat.fraction, 1.0f);
}

// The run limit is checked before the tickets, so five runs close the day even with nine tickets
// in hand. Below the limit a ticket comes before gems, and the gem price depends only on the runs
// already made.
TEST(TournamentEntryQuoteTest, TicketFirstThenGemsByTheRunOfTheDayAndClosedAtFive) {
    using K = EntryQuote::Kind;
    const struct {
        int runs, tickets;
        EntryQuote quote;
    } cases[] = {
        {0, 2, {K::Ticket, 0}}, {1, 1, {K::Ticket, 0}}, {4, 3, {K::Ticket, 0}},   // a ticket makes it free
        {0, 0, {K::Gems, 75}},  {2, 0, {K::Gems, 75}},                              // the third run
        {3, 0, {K::Gems, 150}},                                                     // the fourth
        {4, 0, {K::Gems, 300}},                                                     // the fifth
        {5, 9, {K::Closed, 0}}, {5, 0, {K::Closed, 0}}, {7, 0, {K::Closed, 0}},   // the sixth and on
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteEntry(c.runs, c.tickets), c.quote) << c.runs << " runs, " << c.tickets;
}

// Three conditions must hold together: the tier is not above the current one, it is not yet
// claimed, and it is not Ducky. A tier already passed stays claimable, as Bronze does for a Gold
// player.
TEST(TournamentClaimRuleTest, AReachedUnclaimedTierAboveDuckyCanBeClaimed) {
    using R = TournamentRank;
    const struct {
        R current, tier;
        bool claimed, claimable;
    } cases[] = {
        {R::Bronze, R::Bronze, false, true},  {R::Gold, R::Bronze, false, true},   {R::Gold, R::Gold, true, false},
        {R::Silver, R::Gold, false, false},   {R::Legend, R::Ducky, false, false}, {R::Ducky, R::Ducky, false, false},
        {R::Legend, R::Legend, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTierClaimable(c.current, c.tier, c.claimed), c.claimable)
            << static_cast<int>(c.current) << " " << static_cast<int>(c.tier) << " " << c.claimed;
}

TEST(TournamentSeasonOrderTest, LaterWeeksOrderLaterAcrossMonthsAndYears) {
    // 21/12 - 27/12/2026, 28/12/2026 - 03/01/2027, 04/01 - 10/01/2027, 01/02 - 07/02/2027.
    const std::vector<std::string> ascending = {"211227122026", "281203012027", "040110012027", "010207022027"};
    for (size_t i = 1; i < ascending.size(); ++i)
        EXPECT_LT(*SeasonOrder(ascending[i - 1]), *SeasonOrder(ascending[i])) << ascending[i];
    // In turn: empty, too short, letters for a day, month 13, day 00, and one digit too many.
    for (const char* bad : {"", "2112271220", "ab1227122026", "211227132026", "001227122026", "2112271220266"})
        EXPECT_FALSE(SeasonOrder(bad).has_value()) << bad;
    // The flag selects the first day of the week when true and the last day when false.
    EXPECT_EQ(SeasonDayMonth("281203012027", true), "28/12");
    EXPECT_EQ(SeasonDayMonth("281203012027", false), "03/01");
    EXPECT_EQ(SeasonDayMonth("nonsense", true), "");
}

}  // namespace
}  // namespace game
