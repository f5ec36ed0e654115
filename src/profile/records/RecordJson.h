#pragma once
// JSON of the player records, for the records' .cpp files only (brings in the whole JSON
// library). Shapes: field names as member names, enumeration values as integers, dictionaries
// keyed by integer with decimal keys and by enumeration with member names. A collection record
// (Record.h) is stored as its entries alone.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonWriter.h"
#include "engine/resources/Resources.h"
#include "profile/records/PlayerRecords.h"
#include "profile/records/RecordStore.h"
#include "profile/static/StaticJson.h"

namespace game {

template <class Io>
void Fields(Io& io, PlayerProfile& d) {
    io("level", d.level);
    io("exp", d.exp);
}
GAME_JSON_RECORD(PlayerProfile)

template <class Io>
void Fields(Io& io, PlayerResourcesData& d) {
    io("coin", d.coin);
    io("gem", d.gem);
    io("stamina", d.stamina);
    io("medal", d.medal);
    io("tournamentTicket", d.tournamentTicket);
}
GAME_JSON_RECORD(PlayerResourcesData)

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

// A record's entries: the engine's shapes, except the dictionaries of flags, which have a reader
// and a writer of their own (declared ahead of the templates so those find them).
bool ReadEntries(engine::JsonReader& r, const engine::Json& j, StageProgressFlags& d);
engine::Json EntriesJson(const StageProgressFlags& d);
// Maps by member name, or by decimal value for a map the enumeration does not name.
bool ReadEntries(engine::JsonReader& r, const engine::Json& j, std::map<MapType, std::vector<bool>>& d);
engine::Json EntriesJson(const std::map<MapType, std::vector<bool>>& d);

template <class E>
bool ReadEntries(engine::JsonReader& r, const engine::Json& j, E& d) {
    return r.Read(j, d);
}
template <class E>
engine::Json EntriesJson(const E& d) {
    return engine::ToJson(d);
}

inline void ReadJson(engine::JsonReader& r, const engine::Json& j, PlayerCampaignProgressData& d) {
    auto it = j.find("stageProgress");
    if (it == j.end()) return;
    auto scope = r.Enter("stageProgress");
    ReadEntries(r, *it, d.stageProgress);
}
inline void WriteJson(engine::Json& j, const PlayerCampaignProgressData& d) {
    j["stageProgress"] = EntriesJson(d.stageProgress);
}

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
concept CollectionRecord = requires(const R& record) {
    typename R::Entries;
    record.entries();
};

// Fills a record from its stored text, without saving it.
struct RecordAccess {
    template <class C, class S>
    static void Load(Record<C, S>& record, C entries) {
        record.entries_ = std::move(entries);
    }
};

// The stored text of a record (or of a record's entries).
template <class R>
std::string RecordJsonText(const R& record) {
    if constexpr (CollectionRecord<R>)
        return EntriesJson(record.entries()).dump();
    else
        return EntriesJson(record).dump();
}

// Saves a collection record's entries into their profile item (RecordStore::Store).
template <class Entries>
void StoreRecord(StringProfileData& item, const Entries& entries, std::string_view logPrefix) {
    RecordStore::Store(item, RecordJsonText(entries), logPrefix);
}

// Parses a record's stored text; `out` changes only on success.
template <class R>
bool ParseRecordText(std::string_view text, const std::string& name, R& out, std::string& error) {
    engine::JsonError fault;
    std::shared_ptr<const engine::Json> doc = engine::Resources::ParseJson(text, name, &fault);
    if (!doc) {
        error = engine::FormatJsonError(fault);
        return false;
    }
    if constexpr (CollectionRecord<R>) {
        engine::JsonReader reader(name);
        typename R::Entries entries{};
        if (!ReadEntries(reader, *doc, entries) || !reader.ok()) {
            error = engine::FormatJsonError(reader.error().value_or(engine::JsonError{name, "", "unreadable"}));
            return false;
        }
        RecordAccess::Load(out, std::move(entries));
        return true;
    } else {
        if (!engine::ReadJsonInto(*doc, name, out, &fault)) {
            error = engine::FormatJsonError(fault);
            return false;
        }
        return true;
    }
}

}  // namespace game
