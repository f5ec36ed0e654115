#pragma once
// The weekly tournament's rules, apart from the stored profile: the tier a score reaches, the
// progress to the next tier, what the next entry costs, which tier rewards can be claimed and
// the order of two seasons.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/ProgressionEnums.h"

namespace game {

class StaticTournamentRankTable;

struct TournamentRules {
    static constexpr int kRunsPerDay = 5;
    // The gem price of an entry without a ticket: the third run of the day and earlier, the
    // fourth, the fifth.
    static constexpr int kGemPriceThird = 75;
    static constexpr int kGemPriceFourth = 150;
    static constexpr int kGemPriceFifth = 300;
};

// The tier of `score`: the highest tier whose lowest score is not above it.
TournamentRank TierOfScore(const StaticTournamentRankTable& table, int score);

struct TierProgress {
    TournamentRank tier = TournamentRank::Ducky;
    bool topTier = false;  // no tier above: the bar is full and the text is the score
    int nextScore = 0;     // the next tier's lowest score (the score at the top tier)
    float fraction = 0;    // 0..1 of the way from this tier's lowest score to the next one's
    std::string text;      // "{score}/{next}", or the score at the top tier
};

// Where `score` stands between its tier and the next. Two tiers with the same lowest score count
// as reached at once (the bar is full), never a division by zero.
TierProgress ProgressToNextTier(const StaticTournamentRankTable& table, int score);

struct EntryQuote {
    enum class Kind {
        Closed,  // the day's runs are used up
        Ticket,  // free: one ticket
        Gems,    // `price` gems
    };
    Kind kind = Kind::Closed;
    int price = 0;  // gems; 0 for a ticket or a closed entry
    bool operator==(const EntryQuote&) const = default;
};

// The next entry's price for `runsToday` runs already played today and `tickets` held: closed
// at kRunsPerDay runs; a ticket when one is held; otherwise gems by the run of the day.
EntryQuote QuoteEntry(int runsToday, int tickets);

// A tier's reward can be claimed: a tier above Ducky, reached by the current tier, not claimed
// this season.
bool IsTierClaimable(TournamentRank current, TournamentRank tier, bool claimed);

// The order of a season id ("DDMMDDMMYYYY": Monday's day and month, Sunday's day, month and
// year): a number that grows with the season, or nothing when the text is not such an id.
std::optional<int> SeasonOrder(std::string_view seasonId);

// "dd/mm" of a season's Monday (`first`) or Sunday; empty when the id does not read.
std::string SeasonDayMonth(std::string_view seasonId, bool first);

}  // namespace game
