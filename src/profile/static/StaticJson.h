#pragma once
// Reading and writing of the static tables, for the table .cpp files only (brings in the whole
// JSON library). Each record lists its members once in a `Fields` function; the same list
// reads it and writes it back, so the two cannot drift apart:
//     template <class Io> void Fields(Io& io, StaticGunData& d) { io.Required("id", d.id); io("index", d.index); }
#include <string>
#include <string_view>

#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonWriter.h"
#include "foundation/EnumTraits.h"
#include "profile/static/RewardData.h"

namespace game {

// Dictionaries keyed by an enumeration use the member names ("Hard"); the reader also takes
// the member's decimal value.
template <GameEnum E>
bool ParseJsonKey(std::string_view name, E& out) {
    auto value = ParseEnum<E>(name);
    if (!value) return false;
    out = *value;
    return true;
}
template <GameEnum E>
std::string_view JsonKeyName(E value) {
    return EnumName(value);
}

// Reads the members of one record. A required member that is absent is a fault of the file.
class FieldReader {
public:
    FieldReader(engine::JsonReader& r, const engine::Json& j) : r_(r), j_(j) {}
    template <class T>
    void operator()(std::string_view key, T& out) {
        if (r_.ok()) r_.Field(j_, key, out);
    }
    template <class T>
    void Required(std::string_view key, T& out) {
        if (!r_.ok()) return;
        auto it = j_.find(key);
        if (it == j_.end() || it->is_null()) {
            r_.Fail("missing member \"" + std::string(key) + "\"");
            return;
        }
        r_.Field(j_, key, out);
    }

private:
    engine::JsonReader& r_;
    const engine::Json& j_;
};

class FieldWriter {
public:
    explicit FieldWriter(engine::Json& j) : j_(j) {}
    template <class T>
    void operator()(std::string_view key, const T& value) {
        j_[std::string(key)] = engine::ToJson(value);
    }
    template <class T>
    void Required(std::string_view key, const T& value) {
        (*this)(key, value);
    }

private:
    engine::Json& j_;
};

// Declares ReadJson / WriteJson of a record from its Fields function.
#define GAME_JSON_RECORD(Type)                                                    \
    inline void ReadJson(engine::JsonReader& r, const engine::Json& j, Type& d) { \
        FieldReader io(r, j);                                                     \
        Fields(io, d);                                                            \
    }                                                                             \
    inline void WriteJson(engine::Json& j, const Type& d) {                       \
        FieldWriter io(j);                                                        \
        Fields(io, const_cast<Type&>(d));                                         \
    }

template <class Io>
void Fields(Io& io, RewardData& d) {
    io.Required("type", d.type);
    io("value", d.value);
}
GAME_JSON_RECORD(RewardData)

}  // namespace game

namespace game {

// Defines the holder's ReadFrom / ToJsonText from the record functions in scope.
#define GAME_TABLE_IO(Holder)                                                                                        \
    bool Holder::ReadFrom(const engine::Json& doc, const std::string& file, Holder& out, engine::JsonError* error) { \
        return engine::ReadJsonInto(doc, file, out, error);                                                          \
    }                                                                                                                \
    std::string Holder::ToJsonText() const {                                                                         \
        return engine::ToJson(*this).dump();                                                                         \
    }

}  // namespace game
