#pragma once
// Text forms of the stored profile's values. Numbers are written and read independently of the
// process locale ("." decimal point); floats are written in their shortest form that reads back
// to the same value. Dates are written "yyyy-MM-dd HH:mm:ss" and read in that form or in the
// month/day/year forms older profiles hold. Parsers answer false and leave `out` unchanged on
// malformed text.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

// A date and time of the player's calendar (local civil time, whole seconds).
using ProfileDateTime = std::chrono::sys_seconds;
ProfileDateTime MakeProfileDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

struct ProfileVector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const ProfileVector4&) const = default;
};
struct ProfileQuaternion {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const ProfileQuaternion&) const = default;
};
struct ProfileRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ProfileRect&) const = default;
};

std::string ToProfileText(int32_t value);
std::string ToProfileText(int64_t value);
std::string ToProfileText(bool value);
std::string ToProfileText(float value);
std::string ToProfileText(double value);
std::string ToProfileText(const std::string& value);
std::string ToProfileText(ProfileDateTime value);
std::string ToProfileText(engine::Vector2 value);
std::string ToProfileText(engine::Vector3 value);
std::string ToProfileText(ProfileVector4 value);
std::string ToProfileText(ProfileQuaternion value);
std::string ToProfileText(ProfileRect value);

bool FromProfileText(std::string_view text, int32_t& out);
bool FromProfileText(std::string_view text, int64_t& out);
bool FromProfileText(std::string_view text, bool& out);
bool FromProfileText(std::string_view text, float& out);
bool FromProfileText(std::string_view text, double& out);
bool FromProfileText(std::string_view text, std::string& out);
bool FromProfileText(std::string_view text, ProfileDateTime& out);
bool FromProfileText(std::string_view text, engine::Vector2& out);
bool FromProfileText(std::string_view text, engine::Vector3& out);
bool FromProfileText(std::string_view text, ProfileVector4& out);
bool FromProfileText(std::string_view text, ProfileQuaternion& out);
bool FromProfileText(std::string_view text, ProfileRect& out);

// Whether a changed value is worth a write: numbers by value, texts by ordinal equality,
// vectors approximately (differences below 1e-5 count as equal).
bool ProfileValueEquals(const engine::Vector2& a, const engine::Vector2& b);
bool ProfileValueEquals(const engine::Vector3& a, const engine::Vector3& b);
bool ProfileValueEquals(const ProfileVector4& a, const ProfileVector4& b);
bool ProfileValueEquals(const ProfileQuaternion& a, const ProfileQuaternion& b);
bool ProfileValueEquals(const ProfileRect& a, const ProfileRect& b);
template <class T>
bool ProfileValueEquals(const T& a, const T& b) {
    return a == b;
}

}  // namespace game
