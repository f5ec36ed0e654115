#pragma once
// The player's tournament seasons in the profile: the score of each season, kept by its id (the
// week's range text the date service gives, so a season is the service's week, never the
// machine's clock), the week and day the profile last saw, the tier claims of the season and
// the entry's price.
//
// Every check takes the service's date as the caller read it (MasterInfo's season id and day):
// a week or a day only rolls over when it is later than the one stored, so a clock set back
// resets nothing and re-opens no claim. Without a loaded profile the scores live in memory.
#include <optional>
#include <string>
#include <vector>

#include "foundation/ProgressionEnums.h"
#include "profile/static/RewardData.h"
#include "progression/tournament/TournamentRules.h"

namespace game {

// Where a season's final place on the leaderboard comes from (1 = first). Only a real
// leaderboard knows it; the local one knows none.
class TournamentPlacing {
public:
    virtual ~TournamentPlacing() = default;
    virtual std::optional<int> FinalPlace(const std::string& seasonId) const = 0;
};

class LocalTournamentPlacing : public TournamentPlacing {
public:
    std::optional<int> FinalPlace(const std::string&) const override { return std::nullopt; }
};

class TournamentSeason {
public:
    struct Record {
        std::string id;
        int score = 0;
        bool topRewardPaid = false;
        bool operator==(const Record&) const = default;
    };

    // The score of season `seasonId`; 0 for a season never played.
    static int Score(const std::string& seasonId);
    // Adds a tournament run's score to its season (a score below 1 changes nothing) and returns
    // the season's score after it. Stored at once.
    static int AddRunScore(const std::string& seasonId, int score);
    // Every season played, the latest first (ids that do not read as a season last).
    static std::vector<Record> Seasons();

    // The week of `seasonId` begins: when it is later than the stored week (or none is stored)
    // the id is stored, the six tier claims are cleared and the tournament gun profile emptied.
    // An earlier or unreadable id changes nothing. True when the week rolled over.
    static bool CheckWeek(const std::string& seasonId);
    // The day `dayNumber` (days since 1970-01-01 of the service's date) begins: when it is later
    // than the stored day (or none is stored) the day's run counter goes to 0 and the free
    // tickets are topped up. True when the day rolled over.
    static bool CheckDay(int dayNumber);

    // The next entry's price from the day's runs and the tickets held.
    static EntryQuote Quote();
    static int RunsToday();

    static bool IsClaimed(TournamentRank tier);
    // The tier's reward can be claimed with this season's `score`.
    static bool IsClaimable(TournamentRank tier, int score);
    // The tiers whose reward can be claimed (the menu's badge).
    static int ClaimableTierCount(int score);
    // Pays the tier's rewards and marks it claimed, once: the rewards given, or nothing when the
    // tier cannot be claimed (not reached, already claimed, Ducky, no table).
    static std::optional<RewardList> ClaimTier(TournamentRank tier, int score);

    // Pays the top-place rewards of a finished season once, when `placing` knows the season's
    // final place and the table has rewards for it: the rewards given, or nothing.
    static std::optional<RewardList> PayTopRankReward(const std::string& seasonId, const TournamentPlacing& placing);

    // Forgets the scores kept in memory without a profile (tests).
    static void ClearMemory();
};

// One paid entry: the run is counted and the price taken the first time Charge is called, never
// again (a double click or a second answer of the date service charges nothing more).
class TournamentEntry {
public:
    explicit TournamentEntry(EntryQuote quote) : quote_(quote) {}
    const EntryQuote& quote() const { return quote_; }
    bool charged() const { return charged_; }
    // Counts the run and takes one ticket (a free entry) or the gems, in one save. False, taking
    // nothing, when charged already, the entry is closed or the price cannot be paid.
    bool Charge();

private:
    EntryQuote quote_;
    bool charged_ = false;
};

}  // namespace game
