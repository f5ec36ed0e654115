#pragma once
// Writing records in the shape JsonReader reads: records as objects keyed by field name,
// enumerations as integers, dictionaries keyed by integer as objects keyed by decimal text and
// those keyed by enumeration by member name. Include only from .cpp files.
//
// A record type is written by a free function found next to it:
//     void WriteJson(engine::Json& j, const PlayerGunData& d) {
//         engine::Put(j, "id", d.id);
//         engine::Put(j, "level", d.level);
//     }
// An enumeration used as a dictionary key may offer `std::string_view JsonKeyName(E)`; without
// it, and for a value it answers empty text for, the key is written in decimal.
#include <charconv>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

template <class T>
concept JsonWritableRecord = requires(Json& j, const T& value) {
    WriteJson(j, value);
};

template <class E>
concept JsonNamedKey = std::is_enum_v<E> && requires(E e) {
    { JsonKeyName(e) } -> std::convertible_to<std::string_view>;
};

namespace json_writer_detail {
template <class K, class V, class C, class A>
std::map<K, V, C, A>* BaseOf(const std::map<K, V, C, A>*);
template <class V, class A>
std::vector<V, A>* BaseOf(const std::vector<V, A>*);
void* BaseOf(...);
template <class T>
using ContainerBase = std::remove_pointer_t<decltype(BaseOf(static_cast<const T*>(nullptr)))>;

template <class T>
struct IsIntPairs : std::false_type {};
template <class T, class A>
struct IsIntPairs<std::vector<std::pair<int, T>, A>> : std::true_type {};

// A float is written as its shortest decimal text (0.1f as 0.1, not 0.100000001490116).
inline Json FloatValue(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return Json(static_cast<double>(value));
    *end = '\0';
    return Json(std::strtod(text, nullptr));
}
}  // namespace json_writer_detail

template <class T>
Json ToJson(const T& value) {
    namespace d = json_writer_detail;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, Json>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return d::FloatValue(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (JsonWritableRecord<T>) {
        Json j = Json::object();
        WriteJson(j, value);
        return j;
    } else if constexpr (!std::is_void_v<d::ContainerBase<T>> && !std::is_same_v<d::ContainerBase<T>, T>) {
        return ToJson(static_cast<const d::ContainerBase<T>&>(value));
    } else if constexpr (d::IsIntPairs<T>::value) {
        Json j = Json::object();
        for (const auto& [key, item] : value) j[std::to_string(key)] = ToJson(item);
        return j;
    } else if constexpr (!std::is_void_v<d::ContainerBase<T>> && requires { typename T::key_type; }) {
        using K = typename T::key_type;
        Json j = Json::object();
        for (const auto& [key, item] : value) {
            if constexpr (std::is_same_v<K, std::string>)
                j[key] = ToJson(item);
            else if constexpr (JsonNamedKey<K>) {
                // A value the enumeration does not name is written in decimal, which reads back.
                std::string_view name = JsonKeyName(key);
                j[name.empty() ? std::to_string(static_cast<long long>(key)) : std::string(name)] = ToJson(item);
            }
            else if constexpr (std::is_enum_v<K>)
                j[std::to_string(static_cast<long long>(key))] = ToJson(item);
            else
                j[std::to_string(key)] = ToJson(item);
        }
        return j;
    } else if constexpr (!std::is_void_v<d::ContainerBase<T>>) {
        Json j = Json::array();
        for (const auto& item : value) j.push_back(ToJson(item));
        return j;
    } else {
        static_assert(JsonWritableRecord<T>, "give the record a WriteJson(Json&, const T&)");
        return Json();
    }
}

// One member of a record.
template <class T>
void Put(Json& object, const char* key, const T& value) {
    object[key] = ToJson(value);
}

}  // namespace engine
