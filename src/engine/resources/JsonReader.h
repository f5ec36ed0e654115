#pragma once
// Typed reading of authored tables, with the JSON path of every fault. Include only from .cpp
// files (it brings in the whole JSON library).
//
// Conventions of the data: a record is an object whose member names are its field names;
// members that name no field are ignored and fields without a member (or with null) keep their
// value. A dictionary keyed by an integer is an object keyed by decimal text ("100"); one keyed
// by an enumeration is keyed by the member name ("Hard") or its decimal value. Enumerations
// elsewhere are integers. An absent list reads as an empty list.
//
// A record type is read by a free function found next to it:
//     void ReadJson(engine::JsonReader& r, const engine::Json& j, StaticGunData& d) {
//         r.Field(j, "id", d.id);
//         r.Field(j, "upgradeInfo", d.upgradeInfo);
//     }
// An enumeration used as a dictionary key may offer `bool ParseJsonKey(std::string_view, E&)`.
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/resources/JsonError.h"
#include "engine/resources/JsonNumber.h"
#include "engine/resources/Resources.h"

namespace engine {

class JsonReader;

template <class T>
concept JsonRecord = requires(JsonReader& r, const Json& j, T& out) {
    ReadJson(r, j, out);
};

template <class E>
concept JsonKeyEnum = std::is_enum_v<E> && requires(std::string_view name, E& out) {
    { ParseJsonKey(name, out) } -> std::convertible_to<bool>;
};

class JsonReader {
public:
    explicit JsonReader(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    bool ok() const { return !error_.has_value(); }
    const std::optional<JsonError>& error() const { return error_; }

    // Records a fault at the current pointer. The first one is kept: later ones tend to be echoes.
    bool Fail(std::string message) {
        if (!error_) error_ = JsonError{file_, pointer_, std::move(message)};
        return false;
    }

    // Narrows the current pointer for as long as the scope lives.
    class [[nodiscard]] Scope {
    public:
        Scope(JsonReader& reader, size_t keep) : reader_(reader), keep_(keep) {}
        ~Scope() { reader_.pointer_.resize(keep_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonReader& reader_;
        size_t keep_;
    };
    Scope Enter(std::string_view key) {
        size_t keep = pointer_.size();
        pointer_ = JsonPointerAppend(pointer_, key);
        return Scope(*this, keep);
    }
    Scope Enter(size_t index) {
        size_t keep = pointer_.size();
        pointer_ = JsonPointerAppend(pointer_, index);
        return Scope(*this, keep);
    }

    // Reads `j` into `out`. Null leaves `out` as it is.
    template <class T>
    bool Read(const Json& j, T& out) {
        if (j.is_null()) return true;
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return Expected("boolean", j);
            out = j.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (!ReadNumber(j, raw)) return false;
            out = static_cast<T>(raw);
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            return ReadNumber(j, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            return ReadNumber(j, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return Expected("string", j);
            out = j.get_ref<const std::string&>();
            return true;
        } else if constexpr (std::is_same_v<T, Json>) {
            out = j;
            return true;
        } else if constexpr (std::is_same_v<T, Vector2>) {
            // [x, y] or {"x": .., "y": ..}.
            if (j.is_array() && j.size() == 2) {
                float* axes[] = {&out.x, &out.y};
                for (size_t i = 0; i < 2; ++i) {
                    auto scope = Enter(i);
                    if (!ReadNumber(j[i], *axes[i])) return false;
                }
                return true;
            }
            if (j.is_object()) return Need(j, "x", out.x) && Need(j, "y", out.y);
            return Fail(std::string("expected a point [x, y], got ") + j.type_name());
        } else if constexpr (JsonRecord<T>) {
            if (!j.is_object()) return Expected("object", j);
            ReadJson(*this, j, out);
            return ok();
        } else if constexpr (!std::is_void_v<ContainerBase<T>> && !std::is_same_v<ContainerBase<T>, T>) {
            // Table types derive from a plain dictionary or list and are read as it.
            return Read(j, static_cast<ContainerBase<T>&>(out));
        } else if constexpr (IsIntPairs<T>::value) {
            return IntKeyed(j, out);
        } else if constexpr (IsVector<T>::value) {
            return List(j, out);
        } else if constexpr (IsMap<T>::value) {
            using K = typename T::key_type;
            if constexpr (std::is_same_v<K, std::string>) {
                return TextKeyed(j, out);
            } else if constexpr (std::is_same_v<K, int>) {
                return IntKeyed(j, out);
            } else if constexpr (JsonKeyEnum<K>) {
                return EnumKeyed(j, out, [](std::string_view name) {
                    K key{};
                    return ParseJsonKey(name, key) ? std::optional<K>(key) : std::nullopt;
                });
            } else {
                static_assert(std::is_enum_v<K>, "dictionary keys are int, text or an enumeration");
                return EnumKeyed(j, out, [](std::string_view) { return std::optional<K>(); });
            }
        } else {
            static_assert(JsonRecord<T>, "give the record a ReadJson(JsonReader&, const Json&, T&)");
            return false;
        }
    }

    // One member of a record; absent or null keeps `out`.
    template <class T>
    bool Field(const Json& object, std::string_view key, T& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        auto scope = Enter(key);
        return Read(*it, out);
    }

    // A member the record must carry: absent or null is a fault at the record.
    template <class T>
    bool Need(const Json& object, std::string_view key, T& out) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return Fail("missing member \"" + std::string(key) + "\"");
        auto scope = Enter(key);
        return Read(*it, out);
    }

    // A number member held to [min, max]; `required` as Need, else as Field.
    template <class T>
    bool FieldIn(const Json& object, std::string_view key, T& out, T min, T max, bool required = false) {
        if (!(required ? Need(object, key, out) : Field(object, key, out))) return false;
        if (out >= min && out <= max) return true;
        auto scope = Enter(key);
        return Fail("must lie in " + Json(min).dump() + ".." + Json(max).dump() + ", not " + object.at(key).dump());
    }

    // An array; absent (null) reads as empty.
    template <class T>
    bool List(const Json& j, std::vector<T>& out) {
        out.clear();
        if (j.is_null()) return true;
        if (!j.is_array()) return Expected("array", j);
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            auto scope = Enter(i);
            if (!Read(j[i], out[i])) return false;
        }
        return true;
    }

    // An object keyed by integer text, into a sorted map or into pairs in authored order.
    template <class T>
    bool IntKeyed(const Json& j, std::map<int, T>& out) {
        out.clear();
        return EachKey(j, [&](int key, const Json& value) { return Read(value, out[key]); });
    }
    template <class T>
    bool IntKeyed(const Json& j, std::vector<std::pair<int, T>>& out) {
        out.clear();
        return EachKey(j, [&](int key, const Json& value) {
            out.emplace_back(key, T{});
            return Read(value, out.back().second);
        });
    }

    // An object keyed by enumeration member names (`parse` answers none for an unknown name);
    // a key in decimal text is taken as the member's value.
    template <class E, class T, class Parse>
    bool EnumKeyed(const Json& j, std::map<E, T>& out, Parse parse) {
        out.clear();
        if (j.is_null()) return true;
        if (!j.is_object()) return Expected("object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto scope = Enter(it.key());
            std::optional<E> key = parse(std::string_view(it.key()));
            if (!key) {
                int value = 0;
                if (!ParseDecimal(it.key(), value)) return Fail("unknown key \"" + it.key() + "\"");
                key = static_cast<E>(value);
            }
            if (!Read(it.value(), out[*key])) return false;
        }
        return true;
    }

    template <class T>
    bool TextKeyed(const Json& j, std::map<std::string, T>& out) {
        out.clear();
        if (j.is_null()) return true;
        if (!j.is_object()) return Expected("object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto scope = Enter(it.key());
            if (!Read(it.value(), out[it.key()])) return false;
        }
        return true;
    }

    static bool ParseDecimal(std::string_view text, int& out) {
        if (text.empty()) return false;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsIntPairs : std::false_type {};
    template <class T, class A>
    struct IsIntPairs<std::vector<std::pair<int, T>, A>> : std::true_type {};
    template <class K, class V, class C, class A>
    static std::map<K, V, C, A>* BaseOf(std::map<K, V, C, A>*);
    template <class V, class A>
    static std::vector<V, A>* BaseOf(std::vector<V, A>*);
    static void* BaseOf(...);
    template <class T>
    using ContainerBase = std::remove_pointer_t<decltype(BaseOf(static_cast<T*>(nullptr)))>;
    template <class T>
    struct IsMap : std::false_type {};
    template <class K, class T, class C, class A>
    struct IsMap<std::map<K, T, C, A>> : std::true_type {};

    bool Expected(const char* what, const Json& j) {
        return Fail(std::string("expected ") + what + ", got " + j.type_name());
    }

    // Any number type, through the one checked conversion.
    template <class T>
    bool ReadNumber(const Json& j, T& out) {
        std::string fault = JsonNumberFault<T>(j);
        if (!fault.empty()) return Fail(std::move(fault));
        out = JsonNumberValue<T>(j);
        return true;
    }

    template <class Fn>
    bool EachKey(const Json& j, Fn&& fn) {
        if (j.is_null()) return true;
        if (!j.is_object()) return Expected("object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto scope = Enter(it.key());
            int key = 0;
            if (!ParseDecimal(it.key(), key)) return Fail("key \"" + it.key() + "\" is not an integer");
            if (!fn(key, it.value())) return false;
        }
        return true;
    }

    std::string file_;
    std::string pointer_;
    std::optional<JsonError> error_;
};

// Reads parsed JSON whole into `out`, which changes only on success. A fault is written to
// `error` when given, otherwise logged as "<file>: <pointer>: <message>".
template <class T>
bool ReadJsonInto(const Json& j, std::string file, T& out, JsonError* error = nullptr) {
    JsonReader reader(std::move(file));
    T value{};
    if (reader.Read(j, value) && reader.ok()) {
        out = std::move(value);
        return true;
    }
    JsonError e = reader.error().value_or(JsonError{reader.file(), "", "unreadable"});
    if (error != nullptr)
        *error = std::move(e);
    else
        Log::Error(FormatJsonError(e));
    return false;
}

// Loads a resource and reads it whole into `out`, as ReadJsonInto does.
template <class T>
bool ReadJsonResource(std::string_view resourcePath, T& out, JsonError* error = nullptr,
                      ResourceKind kind = ResourceKind::Text) {
    std::shared_ptr<const Json> doc = Resources::LoadJsonShared(resourcePath, kind, error);
    if (!doc) return false;
    return ReadJsonInto(*doc, Resources::DisplayName(resourcePath, kind), out, error);
}

}  // namespace engine
