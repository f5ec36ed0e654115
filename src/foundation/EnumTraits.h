#pragma once
// Member tables of the game's enumerations: a name for every value (JSON dictionary keys, logs)
// and parsing back from the name. Each enumeration is declared once from its member list with
// GAME_DEFINE_ENUM, so the values and their names cannot drift apart.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace game {

template <class E>
struct EnumMember {
    E value;
    std::string_view name;
};

// Specialised by GAME_DEFINE_ENUM with `static constexpr EnumMember<E> members[]`.
template <class E>
struct EnumInfo;

template <class E>
concept GameEnum = requires {
    EnumInfo<E>::members;
};

// Every member in declaration order.
template <GameEnum E>
constexpr std::span<const EnumMember<E>> EnumMembers() {
    return std::span<const EnumMember<E>>(EnumInfo<E>::members);
}

// The member's name; empty for a value that names no member.
template <GameEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& m : EnumInfo<E>::members)
        if (m.value == value) return m.name;
    return {};
}

// The member with this exact name, or none.
template <GameEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& m : EnumInfo<E>::members)
        if (m.name == name) return m.value;
    return std::nullopt;
}

// True when the number is the value of a member (data files hold them as integers).
template <GameEnum E>
constexpr bool IsDefined(int32_t value) {
    for (const auto& m : EnumInfo<E>::members)
        if (static_cast<int32_t>(m.value) == value) return true;
    return false;
}

template <GameEnum E>
constexpr int32_t ToInt(E value) {
    return static_cast<int32_t>(value);
}

}  // namespace game

#define GAME_ENUM_VALUE_(name, value) name = value,
#define GAME_ENUM_ENTRY_(name, value) {Enum::name, #name},

// GAME_DEFINE_ENUM(GameMode, LIST) where LIST(X) expands to X(Campaign, 0) X(Survival, 1)...
// Use inside namespace game.
#define GAME_DEFINE_ENUM(EnumName_, LIST)                                            \
    enum class EnumName_ : int32_t { LIST(GAME_ENUM_VALUE_) };                       \
    template <>                                                                      \
    struct EnumInfo<EnumName_> {                                                     \
        using Enum = EnumName_;                                                      \
        static constexpr EnumMember<EnumName_> members[] = {LIST(GAME_ENUM_ENTRY_)}; \
    };
