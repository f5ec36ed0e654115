#pragma once
// Where the tournament screen's ranked list comes from. The list is a list of competitors
// (`TournamentData`) in the order they are ranked; the local board lists the player's own
// seasons on this device, the latest first, and a leaderboard service can stand behind the same
// interface.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct TournamentData {
    std::string id;
    int score = 0;
    int primaryGunId = 0;
    bool received = false;  // the top-place reward of the season was received
    bool operator==(const TournamentData&) const = default;

    // {"score": n, "primaryGunId": n, "received": b} (the id is the key it is stored under).
    std::string ToJson() const;
    // Reads the JSON form for competitor `id`; nothing when it is not an object with those keys
    // of the right kinds (missing keys take their defaults).
    static std::optional<TournamentData> FromJson(std::string id, std::string_view json);
    // "ID: {id} | Primary Gun: {gun} | Score: {score} | Received reward: {true|false}".
    std::string ToText() const;
};

class TournamentBoard {
public:
    virtual ~TournamentBoard() = default;
    // The competitors, ranked first to last.
    virtual std::vector<TournamentData> Entries() const = 0;
    // The name a row shows for a competitor; empty when it is not known (the row shows
    // "Player Unknown" until a name arrives).
    virtual std::string RowName(const TournamentData& entry) const = 0;
    // The list holds only this device's player (the screen says so).
    virtual bool IsLocal() const = 0;
};

// The player's own seasons as the list: one row per season played (id: the season id, its
// score, the player's rifle, whether its top-place reward was paid), the latest season first;
// a row is named by its week, "WEEK dd/mm - dd/mm".
class LocalTournamentBoard : public TournamentBoard {
public:
    std::vector<TournamentData> Entries() const override;
    std::string RowName(const TournamentData& entry) const override;
    bool IsLocal() const override { return true; }
};

}  // namespace game
