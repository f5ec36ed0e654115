#pragma once
// The player's tournament seasons: the score of each season, kept by its id (the week's range
// text the date service gives, so a season is the service's week, never the machine's clock).
#include <string>

namespace game {

class TournamentSeason {
public:
    // The score of season `seasonId`; 0 for a season never played.
    static int Score(const std::string& seasonId);
    // Adds a tournament run's score to its season (a score below 1 changes nothing) and returns
    // the season's score after it.
    static int AddRunScore(const std::string& seasonId, int score);
};

}  // namespace game
