#include "progression/tournament/TournamentSeason.h"

#include <map>

namespace game {

namespace {
std::map<std::string, int>& Scores() {
    static std::map<std::string, int> scores;
    return scores;
}
}  // namespace

int TournamentSeason::Score(const std::string& seasonId) {
    auto it = Scores().find(seasonId);
    return it == Scores().end() ? 0 : it->second;
}

int TournamentSeason::AddRunScore(const std::string& seasonId, int score) {
    int& season = Scores()[seasonId];
    if (score >= 1) season += score;
    return season;
}

}  // namespace game
