/*
 * Keeps tournament progress in the player's profile and moves it from week to week and day to day.
 * Season scores are loaded as a whole map, changed in a copy and written back as JSON text, or
 * held in a process-wide map while no profile is ready. CheckWeek reopens the tier claims and
 * CheckDay the daily runs, so both belong before quoting or claiming for a new date. Claims and
 * charges follow one pattern: check everything, open a save batch, mark, pay, then save.
 */
#include "progression/tournament/TournamentSeason.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "foundation/StaticValue.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "progression/rewards/RewardUtils.h"

namespace game {

namespace {

using SeasonMap = std::map<std::string, TournamentSeason::Record>;

// Built on first use and shared by loading and storing, so scores added without a profile last
// until ClearMemory or the end of the process.
SeasonMap& MemorySeasons() {
    static SeasonMap seasons;
    return seasons;
}

// Returns a copy: a change to it is lost unless it goes back through StoreSeasons.
SeasonMap LoadSeasons() {
    if (!ProfileManager::IsReady()) return MemorySeasons();
    SeasonMap seasons;
    const std::string text = ProfileManager::userProfile().tournamentSeasons;
    if (text.empty()) return seasons;
    // Parsing with exceptions off turns broken text into a discarded value, which fails the
    // is_object test below and reads as no seasons.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("[TournamentSeason] tournament_seasons does not read as an object: " + text);
        return seasons;
    }
    for (const auto& [id, value] : json.items()) {
        TournamentSeason::Record r;
        r.id = id;
        // An entry that is not an object still yields a record, with score 0 and its top reward
        // unpaid.
        if (value.is_object()) {
            r.score = value.value("score", 0);
            r.topRewardPaid = value.value("topRewardPaid", false);
        }
        seasons[id] = r;
    }
    return seasons;
}

// Replaces everything stored, so the caller passes the full loaded map and not just the season it
// changed.
void StoreSeasons(const SeasonMap& seasons) {
    if (!ProfileManager::IsReady()) {
        MemorySeasons() = seasons;
        return;
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [id, r] : seasons) {
        nlohmann::ordered_json season = nlohmann::ordered_json::object();
        season["score"] = r.score;
        season["topRewardPaid"] = r.topRewardPaid;
        json[id] = std::move(season);
    }
    ProfileManager::userProfile().tournamentSeasons.Set(json.dump());
}

// Points at the profile's own flag, so Set through it changes the profile. Callers check IsReady
// first. Ducky has no flag and gives null.
user_profile_detail::BoolItem* ClaimFlag(TournamentRank tier) {
    UserProfile& p = ProfileManager::userProfile();
    switch (tier) {
        case TournamentRank::Bronze:
            return &p.isClaimedRank1;
        case TournamentRank::Silver:
            return &p.isClaimedRank2;
        case TournamentRank::Gold:
            return &p.isClaimedRank3;
        case TournamentRank::Platinum:
            return &p.isClaimedRank4;
        case TournamentRank::Diamond:
            return &p.isClaimedRank5;
        case TournamentRank::Legend:
            return &p.isClaimedRank6;
        case TournamentRank::Ducky:
            break;
    }
    return nullptr;
}

}  // namespace

int TournamentSeason::Score(const std::string& seasonId) {
    const SeasonMap seasons = LoadSeasons();
    auto it = seasons.find(seasonId);
    return it == seasons.end() ? 0 : it->second.score;
}

int TournamentSeason::AddRunScore(const std::string& seasonId, int score) {
    SeasonMap seasons = LoadSeasons();
    // Creates the record for a new season, but only in the local copy: the early return below
    // leaves storage untouched.
    Record& season = seasons[seasonId];
    season.id = seasonId;
    if (score < 1) return season.score;
    // Adds in 64 bits and caps the sum: 2147483000 + 1000 is stored as 2147483647 instead of
    // wrapping to a negative score.
    season.score = static_cast<int>(std::min<long long>(static_cast<long long>(season.score) + score, INT32_MAX));
    ProfileSaveBatch batch;
    StoreSeasons(seasons);
    if (ProfileManager::IsReady()) ProfileManager::SaveAll();
    return season.score;
}

std::vector<TournamentSeason::Record> TournamentSeason::Seasons() {
    std::vector<Record> list;
    for (const auto& [id, r] : LoadSeasons()) list.push_back(r);
    // Ids that do not read count as -1 and sink to the end, where the stable sort keeps them in
    // the map's text order.
    std::stable_sort(list.begin(), list.end(), [](const Record& a, const Record& b) {
        return SeasonOrder(a.id).value_or(-1) > SeasonOrder(b.id).value_or(-1);
    });
    return list;
}

bool TournamentSeason::CheckWeek(const std::string& seasonId) {
    if (!ProfileManager::IsReady()) return false;
    const std::optional<int> next = SeasonOrder(seasonId);
    if (!next) {
        engine::Log::Warning("[TournamentSeason] not a season id: " + seasonId);
        return false;
    }
    UserProfile& p = ProfileManager::userProfile();
    const std::optional<int> stored = SeasonOrder(static_cast<std::string>(p.weekLastLogin));
    // The same week also stops here, so repeated calls within a week never clear claims already
    // made. A stored text that does not read as a season id counts as no week and lets the new one
    // in.
    if (stored && *stored >= *next) return false;
    ProfileSaveBatch batch;
    p.weekLastLogin.Set(seasonId);
    // Dereferences without a null test, which holds as long as 1 to 6 are the values of Bronze to
    // Legend.
    for (int tier = 1; tier <= 6; ++tier) ClaimFlag(static_cast<TournamentRank>(tier))->Set(false);
    p.tournamentGunProfile.Set("");
    ProfileManager::SaveAll();
    return true;
}

bool TournamentSeason::CheckDay(int dayNumber) {
    if (!ProfileManager::IsReady()) return false;
    UserProfile& p = ProfileManager::userProfile();
    const int stored = p.tournamentDay;
    // An equal day returns too, otherwise each call would hand back the day's runs.
    if (stored >= dayNumber) return false;
    ProfileSaveBatch batch;
    p.tournamentDay.Set(dayNumber);
    p.countPlayTournament.Set(0);
    PlayerRecords::Instance().playerResources.ResetTicketNewday();
    ProfileManager::SaveAll();
    return true;
}

int TournamentSeason::RunsToday() {
    return ProfileManager::IsReady() ? static_cast<int>(ProfileManager::userProfile().countPlayTournament) : 0;
}

// A snapshot of the price. TournamentEntry keeps it and checks the purse again when it charges.
EntryQuote TournamentSeason::Quote() {
    return QuoteEntry(RunsToday(), PlayerRecords::Instance().playerResources.tournamentTicket);
}

// False for Ducky as well, which has no flag; IsTierClaimable is what keeps that tier from being
// claimed.
bool TournamentSeason::IsClaimed(TournamentRank tier) {
    if (!ProfileManager::IsReady()) return false;
    const auto* flag = ClaimFlag(tier);
    return flag != nullptr && static_cast<bool>(*flag);
}

bool TournamentSeason::IsClaimable(TournamentRank tier, int score) {
    const auto& table = GameData::Instance().staticTournamentRankData;
    if (!table || !ProfileManager::IsReady()) return false;
    return IsTierClaimable(TierOfScore(*table, score), tier, IsClaimed(tier));
}

int TournamentSeason::ClaimableTierCount(int score) {
    int count = 0;
    for (int tier = 1; tier <= 6; ++tier) count += IsClaimable(static_cast<TournamentRank>(tier), score) ? 1 : 0;
    return count;
}

std::optional<RewardList> TournamentSeason::ClaimTier(TournamentRank tier, int score) {
    if (!IsClaimable(tier, score)) return std::nullopt;
    // The table pointer needs no second test, since IsClaimable has just refused a missing table.
    const StaticTournamentRankData* row = GameData::Instance().staticTournamentRankData->GetData(static_cast<int>(tier));
    // Must come before the flag is set: a tier without a row would otherwise be marked claimed
    // with nothing given.
    if (row == nullptr) return std::nullopt;
    ProfileSaveBatch batch;
    ClaimFlag(tier)->Set(true);
    RewardList given = RewardUtils::ReceiveCopy(row->rewards);
    ProfileManager::SaveAll();
    return given;
}

std::optional<RewardList> TournamentSeason::PayTopRankReward(const std::string& seasonId,
                                                             const TournamentPlacing& placing) {
    // With LocalTournamentPlacing there is never a place, so the method ends at the test below.
    const std::optional<int> place = placing.FinalPlace(seasonId);
    const auto& table = GameData::Instance().tournamentTopRankRewards;
    if (!place || !table || !ProfileManager::IsReady()) return std::nullopt;
    auto rewards = table->find(*place);
    // A place outside the reward table leaves the season unmarked.
    if (rewards == table->end()) return std::nullopt;
    SeasonMap seasons = LoadSeasons();
    // A season without a record gets one with score 0 here, because the paid mark needs a place to
    // live. It is stored only if the reward goes ahead.
    Record& season = seasons[seasonId];
    if (season.topRewardPaid) return std::nullopt;
    season.id = seasonId;
    season.topRewardPaid = true;
    ProfileSaveBatch batch;
    StoreSeasons(seasons);
    RewardList given = RewardUtils::ReceiveCopy(rewards->second);
    ProfileManager::SaveAll();
    return given;
}

void TournamentSeason::ClearMemory() {
    MemorySeasons().clear();
}

bool TournamentEntry::Charge() {
    // The quote was made earlier, so the purse and the day's count are read afresh here, while the
    // price stays the quoted one.
    if (charged_ || quote_.kind == EntryQuote::Kind::Closed || !ProfileManager::IsReady()) return false;
    PlayerResourcesData& purse = PlayerRecords::Instance().playerResources;
    if (quote_.kind == EntryQuote::Kind::Ticket && purse.tournamentTicket < 1) return false;
    if (quote_.kind == EntryQuote::Kind::Gems && purse.gem < quote_.price) return false;
    UserProfile& p = ProfileManager::userProfile();
    if (p.countPlayTournament >= TournamentRules::kRunsPerDay) return false;
    // Set only after every check has passed, so a refused entry can be charged later, for example
    // once the player has enough gems.
    charged_ = true;
    ProfileSaveBatch batch;
    p.countPlayTournament.Set(p.countPlayTournament + 1);
    if (quote_.kind == EntryQuote::Kind::Ticket)
        purse.ConsumeTournamentTicket(1);
    else
        purse.ConsumeGem(quote_.price);
    ProfileManager::SaveAll();
    return true;
}

}  // namespace game
