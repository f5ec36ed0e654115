#pragma once
// JSON of the player records, for the records' .cpp files only (brings in the whole JSON
// library). Shapes: field names as member names, enumeration values as integers, dictionaries
// keyed by integer with decimal keys and by enumeration with member names.
#include <string>
#include <string_view>

#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonWriter.h"
#include "engine/resources/Resources.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/StaticJson.h"

namespace game {

template <class Io>
void Fields(Io& io, _PlayerProfile& d) {
    io("level", d.level);
    io("exp", d.exp);
}
GAME_JSON_RECORD(_PlayerProfile)

template <class Io>
void Fields(Io& io, _PlayerResourcesData& d) {
    io("coin", d.coin);
    io("gem", d.gem);
    io("stamina", d.stamina);
    io("medal", d.medal);
    io("tournamentTicket", d.tournamentTicket);
}
GAME_JSON_RECORD(_PlayerResourcesData)

template <class Io>
void Fields(Io& io, PlayerDevazData& d) {
    io("id", d.id);
    io("level", d.level);
}
GAME_JSON_RECORD(PlayerDevazData)

template <class Io>
void Fields(Io& io, PlayerGunData& d) {
    io("id", d.id);
    io("level", d.level);
    io("ammo", d.ammo);
    io("isNew", d.isNew);
}
GAME_JSON_RECORD(PlayerGunData)

template <class Io>
void Fields(Io& io, PlayerGrenadeData& d) {
    io("id", d.id);
    io("level", d.level);
    io("quantity", d.quantity);
    io("isNew", d.isNew);
}
GAME_JSON_RECORD(PlayerGrenadeData)

template <class Io>
void Fields(Io& io, PlayerMeleeWeaponData& d) {
    io("id", d.id);
    io("level", d.level);
    io("isNew", d.isNew);
}
GAME_JSON_RECORD(PlayerMeleeWeaponData)

// Lists of flags are read by hand: a vector of bool has no references to read into.
bool ReadFlags(engine::JsonReader& r, const engine::Json& j, std::vector<bool>& out);
engine::Json FlagsJson(const std::vector<bool>& flags);

inline void ReadJson(engine::JsonReader& r, const engine::Json& j, StageProgressFlags& d) {
    d.clear();
    for (auto it = j.begin(); it != j.end() && r.ok(); ++it) {
        auto scope = r.Enter(it.key());
        ReadFlags(r, it.value(), d[it.key()]);
    }
}
inline void WriteJson(engine::Json& j, const StageProgressFlags& d) {
    for (const auto& [stage, flags] : d) j[stage] = FlagsJson(flags);
}

inline void ReadJson(engine::JsonReader& r, const engine::Json& j, _PlayerCampaignRewardProgressData& d) {
    d.clear();
    for (auto it = j.begin(); it != j.end() && r.ok(); ++it) {
        auto scope = r.Enter(it.key());
        MapType map{};
        int number = 0;
        if (ParseJsonKey(it.key(), map)) {
        } else if (engine::JsonReader::ParseDecimal(it.key(), number)) {
            map = static_cast<MapType>(number);
        } else {
            r.Fail("unknown key \"" + it.key() + "\"");
            return;
        }
        ReadFlags(r, it.value(), d[map]);
    }
}
inline void WriteJson(engine::Json& j, const _PlayerCampaignRewardProgressData& d) {
    for (const auto& [map, flags] : d) {
        std::string_view name = EnumName(map);
        j[name.empty() ? std::to_string(static_cast<int>(map)) : std::string(name)] = FlagsJson(flags);
    }
}

template <class Io>
void Fields(Io& io, PlayerCampaignProgressData& d) {
    io("stageProgress", d.stageProgress);
}
GAME_JSON_RECORD(PlayerCampaignProgressData)

template <class Io>
void Fields(Io& io, PlayerDailyQuestData& d) {
    io("type", d.type);
    io("progress", d.progress);
    io("isClaimed", d.isClaimed);
}
GAME_JSON_RECORD(PlayerDailyQuestData)

template <class Io>
void Fields(Io& io, PlayerAchievementData& d) {
    io("type", d.type);
    io("claimTimes", d.claimTimes);
    io("progress", d.progress);
    io("isReady", d.isReady);
}
GAME_JSON_RECORD(PlayerAchievementData)

template <class R>
std::string RecordJsonText(const R& record) {
    return engine::ToJson(record).dump();
}

// Parses a record's stored text; `out` changes only on success.
template <class R>
bool ParseRecordText(std::string_view text, const std::string& name, R& out, std::string& error) {
    engine::JsonError fault;
    std::shared_ptr<const engine::Json> doc = engine::Resources::ParseJson(text, name, &fault);
    if (!doc || !engine::ReadJsonInto(*doc, name, out, &fault)) {
        error = engine::FormatJsonError(fault);
        return false;
    }
    return true;
}

}  // namespace game
