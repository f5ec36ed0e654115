/*
 * Reads and writes ranks, free gifts, tournament leagues and top-place rewards, and looks up rows
 * by level, rank index, claim number, experience or score. The lookups by experience and by score
 * walk from the last row back and stop at the first one within reach, so the rows must already
 * ascend in the file. Lookups that need an exact key log an error when it is absent and return
 * null, 0 or an empty name.
 */
#include "profile/static/StaticRankData.h"

#include <cctype>

#include "engine/core/Log.h"
#include "profile/static/GameData.h"
#include "profile/static/StaticJson.h"

namespace game {

template <class Io>
void Fields(Io& io, RankBenefitData& d) {
    io.Required("type", d.type);
    io("value", d.value);
}
GAME_JSON_RECORD(RankBenefitData)

template <class Io>
void Fields(Io& io, StaticRankData& d) {
    io.Required("level", d.level);
    io.Required("exp", d.exp);
    io("rewards", d.rewards);
    io("benefits", d.benefits);
}
GAME_JSON_RECORD(StaticRankData)
GAME_TABLE_IO(StaticRankTable)
GAME_TABLE_IO(StaticFreeGiftTable)

template <class Io>
void Fields(Io& io, StaticTournamentRankData& d) {
    io.Required("rankIndex", d.rankIndex);
    io("rankName", d.rankName);
    io.Required("score", d.score);
    io("rewards", d.rewards);
}
GAME_JSON_RECORD(StaticTournamentRankData)
GAME_TABLE_IO(StaticTournamentRankTable)
GAME_TABLE_IO(TournamentTopRankRewards)

const StaticRankData* StaticRankTable::GetData(int level) const {
    for (const auto& row : *this)
        if (row.level == level) return &row;
    engine::Log::Error("[GetStaticRankData] Level invalid=" + std::to_string(level));
    return nullptr;
}

int StaticRankTable::GetExpOfLevel(int level) const {
    for (const auto& row : *this)
        if (row.level == level) return row.exp;
    engine::Log::Error("[GetExpOfLevel] Level invalid=" + std::to_string(level));
    // A first row may hold 0 as well, so only the log tells an unknown level apart.
    return 0;
}

int StaticRankTable::GetLevelByExp(int exp) const {
    // With rows at 0, 100 and 300 experience, 250 passes over 300 and stops at 100, while exactly
    // 300 already gives the third row.
    for (auto it = rbegin(); it != rend(); ++it)
        if (it->exp <= exp) return it->level;
    // Below the first row (a negative total): the first level, not a level that does not exist.
    return empty() ? 1 : front().level;
}

std::string StaticRankTable::GetRankName(int level, const std::map<int, std::string>& rankNames) {
    auto it = rankNames.find(level);
    if (it == rankNames.end() || it->second.empty()) {
        engine::Log::Error("[GetRankName] Rank name empty=" + std::to_string(level));
        return {};
    }
    std::string name = it->second;
    // toupper needs a value in the range of unsigned char, and a plain char may be negative. The
    // conversion goes byte by byte, so in the default C locale only a to z change.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string StaticRankTable::GetRankName(int level) {
    // Stands in when GameData has no names, so the lookup still ends in the usual error line and
    // an empty name.
    static const std::map<int, std::string> none;
    const auto& names = GameData::Instance().rankNames;
    return GetRankName(level, names ? *names : none);
}

RewardList StaticFreeGiftTable::GetRewards(int times) const {
    // The empty table must be caught here, because front() and back() are undefined on an empty
    // vector and the code below relies on at least one row.
    if (empty() || times > static_cast<int>(size())) {
        engine::Log::Error("Invalid times get free gift=" + std::to_string(times));
        return empty() ? RewardList{} : back();
    }
    // Times count from 1; 0 or less has no gift of its own, the first one is the nearest.
    if (times < 1) {
        engine::Log::Error("Invalid times get free gift=" + std::to_string(times));
        return front();
    }
    // Here times is between 1 and size(): claim 1 reads index 0 and claim 3 reads index 2.
    return (*this)[static_cast<size_t>(times - 1)];
}

const StaticTournamentRankData* StaticTournamentRankTable::GetData(int rankIndex) const {
    for (const auto& row : *this)
        if (row.rankIndex == rankIndex) return &row;
    engine::Log::Error("[GetStaticTournamentRankData] Rank index not found=" + std::to_string(rankIndex));
    return nullptr;
}

TournamentRank StaticTournamentRankTable::GetCurrentRank(int score) const {
    // A score equal to a row's threshold belongs to that league; the walk is the same as in
    // GetLevelByExp.
    for (auto it = rbegin(); it != rend(); ++it)
        if (it->score <= score) return static_cast<TournamentRank>(it->rankIndex);
    // A score below the first row still gets the first league; the fixed value serves a table
    // without rows.
    return empty() ? TournamentRank::Ducky : static_cast<TournamentRank>(front().rankIndex);
}

}  // namespace game
