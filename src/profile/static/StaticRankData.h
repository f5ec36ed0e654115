#pragma once
// Player ranks, free gifts and tournament leagues.
#include <map>
#include <string>
#include <vector>

#include "foundation/ProgressionEnums.h"
#include "profile/static/RewardData.h"
#include "profile/static/TableIO.h"

namespace game {

struct RankBenefitData {
    RankBenefitType type = RankBenefitType::MaxHpPackIngame;
    int value = 0;
};

struct StaticRankData {
    int level = 0;
    int exp = 0;  // total experience at which the level is reached
    RewardList rewards;
    std::vector<RankBenefitData> benefits;
};

// Rows by ascending level and experience.
class StaticRankTable : public std::vector<StaticRankData> {
public:
    GAME_TABLE_IO_DECL(StaticRankTable)
    // The row, or null with "[GetStaticRankData] Level invalid=<level>".
    const StaticRankData* GetData(int level) const;
    // The row's experience, or 0 with "[GetExpOfLevel] Level invalid=<level>".
    int GetExpOfLevel(int level) const;
    // The highest row whose experience is at most `exp` (the first row's level below it).
    int GetLevelByExp(int exp) const;
    // The rank name in upper case; empty with "[GetRankName] Rank name empty=<level>".
    static std::string GetRankName(int level, const std::map<int, std::string>& rankNames);
    // The same with the names of GameData.
    static std::string GetRankName(int level);
};

// The list at N - 1 is the gift of the N-th claim of the day.
class StaticFreeGiftTable : public std::vector<RewardList> {
public:
    GAME_TABLE_IO_DECL(StaticFreeGiftTable)
    // Past the end: the last gift, with "Invalid times get free gift=<times>". Empty when the
    // table is.
    RewardList GetRewards(int times) const;
};

struct StaticTournamentRankData {
    int rankIndex = 0;  // a TournamentRank value
    std::string rankName;
    int score = 0;  // the lowest score of the league
    RewardList rewards;
};

// Rows by ascending score.
class StaticTournamentRankTable : public std::vector<StaticTournamentRankData> {
public:
    GAME_TABLE_IO_DECL(StaticTournamentRankTable)
    // The row, or null with "[GetStaticTournamentRankData] Rank index not found=<index>".
    const StaticTournamentRankData* GetData(int rankIndex) const;
    // The league of the highest row whose score is at most `score`.
    TournamentRank GetCurrentRank(int score) const;
};

// Rewards of the top places of the tournament list, by place key.
class TournamentTopRankRewards : public std::map<int, RewardList> {
public:
    GAME_TABLE_IO_DECL(TournamentTopRankRewards)
};

}  // namespace game
