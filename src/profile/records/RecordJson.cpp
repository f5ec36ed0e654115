/*
 * Converts lists of flags, and the maps that hold them, to and from JSON. Both map readers work
 * alike: they clear the target, hand each value to ReadFlags and stop at the first fault, which
 * the reader keeps. A fault can leave the target partly filled, so ParseRecordText reads into a
 * temporary and moves it over only on success.
 */
#include "profile/records/RecordJson.h"

namespace game {

// Null yields an empty list here, whereas the map readers leave their target untouched on null.
bool ReadFlags(engine::JsonReader& r, const engine::Json& j, std::vector<bool>& out) {
    out.clear();
    if (j.is_null()) return true;
    if (!j.is_array()) return r.Fail(std::string("expected array, got ") + j.type_name());
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = r.Enter(i);
        if (!j[i].is_boolean()) return r.Fail(std::string("expected boolean, got ") + j[i].type_name());
        out.push_back(j[i].get<bool>());
    }
    return true;
}

engine::Json FlagsJson(const std::vector<bool>& flags) {
    engine::Json array = engine::Json::array();
    for (bool flag : flags) array.push_back(flag);
    return array;
}

namespace {
// Null keeps what is there; anything but an object is a fault of the text.
bool ExpectObject(engine::JsonReader& r, const engine::Json& j) {
    if (j.is_object()) return true;
    return r.Fail(std::string("expected object, got ") + j.type_name());
}
}  // namespace

bool ReadEntries(engine::JsonReader& r, const engine::Json& j, StageProgressFlags& d) {
    if (j.is_null()) return true;
    if (!ExpectObject(r, j)) return false;
    d.clear();
    for (auto it = j.begin(); it != j.end() && r.ok(); ++it) {
        auto scope = r.Enter(it.key());
        // operator[] creates the stage before its value is read, so a stage stored as null is kept
        // with an empty list.
        ReadFlags(r, it.value(), d[it.key()]);
    }
    return r.ok();
}

engine::Json EntriesJson(const StageProgressFlags& d) {
    engine::Json j = engine::Json::object();
    for (const auto& [stage, flags] : d) j[stage] = FlagsJson(flags);
    return j;
}

bool ReadEntries(engine::JsonReader& r, const engine::Json& j, std::map<MapType, std::vector<bool>>& d) {
    if (j.is_null()) return true;
    if (!ExpectObject(r, j)) return false;
    d.clear();
    for (auto it = j.begin(); it != j.end() && r.ok(); ++it) {
        auto scope = r.Enter(it.key());
        MapType map{};
        int number = 0;
        // Nothing to do in this branch, as ParseJsonKey has filled in map. Names are tried first,
        // then decimal numbers.
        if (ParseJsonKey(it.key(), map)) {
        } else if (engine::JsonReader::ParseDecimal(it.key(), number)) {
            map = static_cast<MapType>(number);
        } else {
            return r.Fail("unknown key \"" + it.key() + "\"");
        }
        // If one map appears under both its name and its number, the entry visited later wins,
        // because ReadFlags clears the list first.
        ReadFlags(r, it.value(), d[map]);
    }
    return r.ok();
}

engine::Json EntriesJson(const std::map<MapType, std::vector<bool>>& d) {
    engine::Json j = engine::Json::object();
    for (const auto& [map, flags] : d) {
        std::string_view name = EnumName(map);
        // A value 42 without a name is written as "42", which the decimal branch of ReadEntries
        // turns back into the same value, so unnamed maps survive a save and load.
        j[name.empty() ? std::to_string(static_cast<int>(map)) : std::string(name)] = FlagsJson(flags);
    }
    return j;
}

}  // namespace game
