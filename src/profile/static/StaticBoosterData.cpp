/*
 * Converts the booster table between a JSON object and a list of pairs, and finds a record by its
 * booster type. Reading turns each key into an enum value before the record behind it is read;
 * writing turns the enum value back into its name.
 */
#include "profile/static/StaticBoosterData.h"

#include "engine/core/Log.h"
#include "profile/static/StaticJson.h"

namespace game {

template <class Io>
void Fields(Io& io, StaticBoosterData& d) {
    io.Required("type", d.type);
    io("boosterName", d.boosterName);
    io("description", d.description);
    io("price", d.price);
    io("value", d.value);
}
GAME_JSON_RECORD(StaticBoosterData)

// An object keyed by member name (or decimal value), kept in file order.
void ReadJson(engine::JsonReader& r, const engine::Json& j, StaticBoosterTable& out) {
    out.clear();
    for (auto it = j.begin(); it != j.end() && r.ok(); ++it) {
        auto scope = r.Enter(it.key());
        BoosterType type{};
        int value = 0;
        // The name is tried first, then a decimal number, which must also be a defined enum value;
        // otherwise the cast below could yield a type that no code knows.
        if (!ParseJsonKey(it.key(), type)) {
            if (!engine::JsonReader::ParseDecimal(it.key(), value) || !IsDefined<BoosterType>(value)) {
                r.Fail("unknown key \"" + it.key() + "\"");
                return;
            }
            type = static_cast<BoosterType>(value);
        }
        // The pair is added first so that the record is read in place. A name and a number for the
        // same type would both be kept, and GetData returns the earlier one.
        out.emplace_back(type, StaticBoosterData{});
        r.Read(it.value(), out.back().second);
    }
}
// Keys are written as names, so a table read with decimal keys does not come back in the same
// form.
void WriteJson(engine::Json& j, const StaticBoosterTable& table) {
    for (const auto& [type, data] : table) j[std::string(EnumName(type))] = engine::ToJson(data);
}
GAME_TABLE_IO(StaticBoosterTable)

const StaticBoosterData* StaticBoosterTable::GetData(BoosterType type) const {
    for (const auto& [key, data] : *this)
        if (key == type) return &data;
    engine::Log::Error("[GetStaticBoosterData] NULL: " + std::string(EnumName(type)));
    return nullptr;
}

}  // namespace game
