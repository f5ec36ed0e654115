/*
 * Converts tournament entries to and from JSON and text, and builds the local ranked list from the
 * season records. Entries makes one row per record, and RowName later derives the row's title from
 * the season id that Entries put in it.
 */
#include "progression/tournament/TournamentBoard.h"

#include <nlohmann/json.hpp>

#include "profile/prefs/ProfileManager.h"
#include "progression/tournament/TournamentRules.h"
#include "progression/tournament/TournamentSeason.h"

namespace game {

std::string TournamentData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["score"] = score;
    json["primaryGunId"] = primaryGunId;
    json["received"] = received;
    return json.dump();
}

std::optional<TournamentData> TournamentData::FromJson(std::string id, std::string_view json) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in nullopt.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    TournamentData d;
    d.id = std::move(id);
    auto score = j.find("score");
    auto gun = j.find("primaryGunId");
    auto received = j.find("received");
    // Kinds are checked before any get, which would throw on a wrong one; a score of 12.5 refuses
    // the whole entry.
    if ((score != j.end() && !score->is_number_integer()) || (gun != j.end() && !gun->is_number_integer()) ||
        (received != j.end() && !received->is_boolean()))
        return std::nullopt;
    if (score != j.end()) d.score = score->get<int>();
    if (gun != j.end()) d.primaryGunId = gun->get<int>();
    if (received != j.end()) d.received = received->get<bool>();
    return d;
}

std::string TournamentData::ToText() const {
    return "ID: " + id + " | Primary Gun: " + std::to_string(primaryGunId) + " | Score: " + std::to_string(score) +
           " | Received reward: " + (received ? "true" : "false");
}

std::vector<TournamentData> LocalTournamentBoard::Entries() const {
    // Every row gets the gun equipped now, not the one used in that season; 0 stands in before the
    // profile is ready.
    const int gun = ProfileManager::IsReady() ? static_cast<int>(ProfileManager::userProfile().gunNormalId) : 0;
    std::vector<TournamentData> list;
    for (const TournamentSeason::Record& season : TournamentSeason::Seasons())
        list.push_back({season.id, season.score, gun, season.topRewardPaid});
    return list;
}

std::string LocalTournamentBoard::RowName(const TournamentData& entry) const {
    const std::string first = SeasonDayMonth(entry.id, true);
    // An id that yields no date is shown as it is.
    if (first.empty()) return entry.id;
    return "WEEK " + first + " - " + SeasonDayMonth(entry.id, false);
}

}  // namespace game
