/*
 * Pure tournament rules: the results depend only on the arguments and the rank table passed in,
 * and no state is kept between calls. A score first becomes a tier through the table, and that
 * tier then gives the lower end of the progress bar. Season ids pass through one check,
 * SeasonOrder, before any part of them is shown.
 */
#include "progression/tournament/TournamentRules.h"

#include <algorithm>

#include "profile/static/StaticRankData.h"

namespace game {

TournamentRank TierOfScore(const StaticTournamentRankTable& table, int score) {
    return table.GetCurrentRank(score);
}

TierProgress ProgressToNextTier(const StaticTournamentRankTable& table, int score) {
    TierProgress p;
    p.tier = TierOfScore(table, score);
    const StaticTournamentRankData* current = nullptr;
    const StaticTournamentRankData* next = nullptr;
    for (const StaticTournamentRankData& row : table) {
        if (row.rankIndex == static_cast<int>(p.tier)) current = &row;
        // Keeps the smallest threshold above the score, so the rows may come in any order.
        if (row.score > score && (next == nullptr || row.score < next->score)) next = &row;
    }
    if (next == nullptr) {
        p.topTier = true;
        p.nextScore = score;
        p.fraction = 1;
        p.text = std::to_string(score);
        return p;
    }
    // A tier without a row in the table is measured from 0.
    const int low = current != nullptr ? current->score : 0;
    const long long span = static_cast<long long>(next->score) - low;
    p.nextScore = next->score;
    // With tiers at 100 and 300, a score of 150 gives 50 / 200 = 0.25.
    p.fraction = span <= 0 ? 1.0f
                           : std::clamp(static_cast<float>(static_cast<double>(score - low) / static_cast<double>(span)),
                                        0.0f, 1.0f);
    p.text = std::to_string(score) + "/" + std::to_string(next->score);
    return p;
}

EntryQuote QuoteEntry(int runsToday, int tickets) {
    // Tested before the tickets, so a held ticket opens no entry past the daily limit.
    if (runsToday >= TournamentRules::kRunsPerDay) return {EntryQuote::Kind::Closed, 0};
    if (tickets > 0) return {EntryQuote::Kind::Ticket, 0};
    // runsToday counts finished runs: 2 means the third run is being priced, 3 the fourth.
    if (runsToday <= 2) return {EntryQuote::Kind::Gems, TournamentRules::kGemPriceThird};
    if (runsToday == 3) return {EntryQuote::Kind::Gems, TournamentRules::kGemPriceFourth};
    return {EntryQuote::Kind::Gems, TournamentRules::kGemPriceFifth};
}

bool IsTierClaimable(TournamentRank current, TournamentRank tier, bool claimed) {
    // Relies on the enum values rising with the tiers.
    return tier != TournamentRank::Ducky && static_cast<int>(current) >= static_cast<int>(tier) && !claimed;
}

namespace {
// The two digits at `at`, or -1.
int SeasonIdDigits(std::string_view text, size_t at) {
    // Reads at + 1 as well, so the caller checks the length first.
    if (text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9') return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}
}  // namespace

std::optional<int> SeasonOrder(std::string_view seasonId) {
    if (seasonId.size() != 12) return std::nullopt;
    const int monDay = SeasonIdDigits(seasonId, 0), monMonth = SeasonIdDigits(seasonId, 2);
    const int sunDay = SeasonIdDigits(seasonId, 4), sunMonth = SeasonIdDigits(seasonId, 6);
    const int century = SeasonIdDigits(seasonId, 8), year = SeasonIdDigits(seasonId, 10);
    // Unreadable digits arrive as -1 and fail these tests. Days are checked against 31 in every
    // month.
    if (monDay < 1 || monDay > 31 || monMonth < 1 || monMonth > 12 || sunDay < 1 || sunDay > 31 || sunMonth < 1 ||
        sunMonth > 12 || century < 0 || year < 0)
        return std::nullopt;
    // "291204012026" gives 20260104. Sunday's date is used because the id's year belongs to it,
    // which keeps a week across New Year in order.
    return ((century * 100 + year) * 100 + sunMonth) * 100 + sunDay;
}

std::string SeasonDayMonth(std::string_view seasonId, bool first) {
    if (!SeasonOrder(seasonId)) return {};
    const std::string_view part = seasonId.substr(first ? 0 : 4, 4);
    return std::string(part.substr(0, 2)) + "/" + std::string(part.substr(2, 2));
}

}  // namespace game
