/*
 * Converts each kind of profile value to text and back, and decides when two compound values count
 * as equal. Single numbers go through the integer and float helpers, and vectors, quaternions and
 * rectangles are comma-joined lists built on the float ones. Date parsing eats a string view from
 * the front with small Take helpers, then checks the calendar before building a time. Parsers work
 * on local values and assign `out` only on success, so a caller can keep its default when the text
 * is bad.
 */
#include "profile/prefs/ProfileValueText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace game {

namespace {

// Strips spaces and tabs only; a line break stays and makes a number malformed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Folds only A to Z, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <class T>
bool ParseInteger(std::string_view text, T& out) {
    text = Trim(text);
    // std::from_chars refuses a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "3000000000" overflows an int32_t and sets `ec`, while "12x" parses
    // as 12 but stops before the end.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

template <class T>
std::string FloatText(T value) {
    // These spellings are ones that ParseFloat matches by name.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Ample room: the shortest form of a double needs at most 24 characters, as in
    // "-2.2250738585072014e-308".
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc()) return "0";
    return std::string(buffer.data(), end);
}

template <class T>
bool ParseFloat(std::string_view text, T& out) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "NaN")) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoreCase(text, "Infinity") || EqualsIgnoreCase(text, "inf") || EqualsIgnoreCase(text, "+Infinity")) {
        out = std::numeric_limits<T>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(text, "-Infinity") || EqualsIgnoreCase(text, "-inf")) {
        out = -std::numeric_limits<T>::infinity();
        return true;
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text out of the type's range, such as "1e999", is refused rather than turned into infinity.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Needs exactly N numbers. For N = 3, "1,2" ends with index 2 and fails, and "1,2," fails on its
// empty last piece.
template <size_t N>
bool ParseFloats(std::string_view text, std::array<float, N>& out) {
    std::array<float, N> values{};
    size_t index = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find(',', start);
        std::string_view piece =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The index test must come first: with N = 3, a fourth piece would otherwise be parsed
        // into values[3], past the end.
        if (index >= N || !ParseFloat(piece, values[index])) return false;
        ++index;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (index != N) return false;
    out = values;
    return true;
}

// The comma can separate the numbers because FloatText writes "." as the decimal point in every
// locale: {1.5, -2} gives "1.5,-2".
template <size_t N>
std::string JoinFloats(const std::array<float, N>& values) {
    std::string out;
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) out += ',';
        out += FloatText(values[i]);
    }
    return out;
}

bool NearlyEqual(std::initializer_list<float> differences) {
    float sum = 0;
    for (float d : differences) sum += d * d;
    // The sum is a squared distance, so the limit is 1e-5 squared. One component off by 0.00002
    // gives 4e-10 and counts as changed; a NaN makes the test false, so it counts as changed too.
    return sum < 1e-10f;
}

// Reads digits into `out`; `text` advances past them.
bool TakeNumber(std::string_view& text, int& out, size_t minDigits, size_t maxDigits) {
    size_t n = 0;
    int value = 0;
    while (n < text.size() && n < maxDigits && text[n] >= '0' && text[n] <= '9') value = value * 10 + (text[n++] - '0');
    // On failure neither `text` nor `out` has been touched. Digits beyond maxDigits stay in
    // `text`, where the caller's next separator or end check refuses them. Callers ask for nine
    // digits at most, which keeps the value within an int.
    if (n < minDigits) return false;
    text.remove_prefix(n);
    out = value;
    return true;
}

// Consumes the character only on a match, so a caller can try one separator and then another.
bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

bool ValidCivil(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    // ok() knows the length of each month and the leap years: 29 February passes for 2024 and
    // fails for 2023.
    return year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                          std::chrono::day(static_cast<unsigned>(day)))
        .ok();
}

// "hh:mm:ss" with an optional fraction of seconds (dropped).
bool TakeTime(std::string_view& text, int& hour, int& minute, int& second) {
    // The hour may have one digit, as in "9:05", but minutes need two. The calls must stay in this
    // order, since each one moves `text` forward.
    if (!TakeNumber(text, hour, 1, 2) || !TakeChar(text, ':') || !TakeNumber(text, minute, 2, 2)) return false;
    // Seconds may be left out and then count as zero.
    second = 0;
    if (TakeChar(text, ':')) {
        if (!TakeNumber(text, second, 2, 2)) return false;
        if (TakeChar(text, '.')) {
            int ignored = 0;
            if (!TakeNumber(text, ignored, 1, 9)) return false;
        }
    }
    return true;
}

// The written form: "yyyy-MM-dd HH:mm:ss" (also with "T").
bool ParseIsoDate(std::string_view text, ProfileDateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!TakeNumber(text, y, 4, 4) || !TakeChar(text, '-') || !TakeNumber(text, mo, 2, 2) || !TakeChar(text, '-') ||
        !TakeNumber(text, d, 2, 2))
        return false;
    // A date without a time is midnight.
    if (!text.empty()) {
        if (!TakeChar(text, ' ') && !TakeChar(text, 'T')) return false;
        if (!TakeTime(text, h, mi, s)) return false;
        // The result is ignored because the suffix is optional; it does not shift the time.
        TakeChar(text, 'Z');
    }
    // Anything still unread makes the whole text malformed.
    if (!text.empty() || !ValidCivil(y, mo, d, h, mi, s)) return false;
    out = MakeProfileDateTime(y, mo, d, h, mi, s);
    return true;
}

// Older profiles: the device culture's general form, month first with "/" ("11/9/1991 12:00:00
// AM", "11/09/1991 00:00:00"), or day first with "." ("09.11.1991 00:00:00").
bool ParseCultureDate(std::string_view text, ProfileDateTime& out) {
    int a = 0, b = 0, y = 0, h = 0, mi = 0, s = 0;
    if (!TakeNumber(text, a, 1, 2)) return false;
    char separator = text.empty() ? '\0' : text.front();
    if (separator != '/' && separator != '.') return false;
    text.remove_prefix(1);
    // The second separator must equal the first, so "11/9.1991" is refused.
    if (!TakeNumber(text, b, 1, 2) || !TakeChar(text, separator) || !TakeNumber(text, y, 4, 4)) return false;
    int month = separator == '/' ? a : b;
    int day = separator == '/' ? b : a;
    if (!text.empty()) {
        if (!TakeChar(text, ' ') || !TakeTime(text, h, mi, s)) return false;
        if (!text.empty()) {
            if (!TakeChar(text, ' ')) return false;
            bool pm = EqualsIgnoreCase(text, "PM");
            if (!pm && !EqualsIgnoreCase(text, "AM")) return false;
            // With an AM or PM mark the hour is on the 12-hour clock, so 0 and 13 are malformed.
            if (h < 1 || h > 12) return false;
            // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM
            // gives 12 and 3 PM gives 15.
            h = (h % 12) + (pm ? 12 : 0);
            text = {};
        }
    }
    if (!ValidCivil(y, month, day, h, mi, s)) return false;
    out = MakeProfileDateTime(y, month, day, h, mi, s);
    return true;
}

}  // namespace

// Does no range check; the parsers call ValidCivil first, and any other caller must pass a real
// date.
ProfileDateTime MakeProfileDateTime(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    sys_days days{std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                  std::chrono::day(static_cast<unsigned>(day))};
    return ProfileDateTime(days) + hours(hour) + minutes(minute) + seconds(second);
}

std::string ToProfileText(int32_t value) {
    return std::to_string(value);
}
std::string ToProfileText(int64_t value) {
    return std::to_string(value);
}
std::string ToProfileText(bool value) {
    return value ? "True" : "False";
}
std::string ToProfileText(float value) {
    return FloatText(value);
}
std::string ToProfileText(double value) {
    return FloatText(value);
}
std::string ToProfileText(const std::string& value) {
    return value;
}
std::string ToProfileText(ProfileDateTime value) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps times before 1970 right. 1969-12-31 23:00 is -3600
    // seconds: floor gives day -1 and leaves 82800 seconds, which is 23:00, where truncation would
    // give day 0 and a negative time.
    sys_days days = floor<std::chrono::days>(value);
    year_month_day ymd(days);
    hh_mm_ss<seconds> time(value - days);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}
std::string ToProfileText(engine::Vector2 value) {
    return JoinFloats(std::array<float, 2>{value.x, value.y});
}
std::string ToProfileText(engine::Vector3 value) {
    return JoinFloats(std::array<float, 3>{value.x, value.y, value.z});
}
std::string ToProfileText(ProfileVector4 value) {
    return JoinFloats(std::array<float, 4>{value.x, value.y, value.z, value.w});
}
std::string ToProfileText(ProfileQuaternion value) {
    return JoinFloats(std::array<float, 4>{value.x, value.y, value.z, value.w});
}
// The order x, y, width, height is part of the stored form and must match the reader below.
std::string ToProfileText(ProfileRect value) {
    return JoinFloats(std::array<float, 4>{value.x, value.y, value.width, value.height});
}

bool FromProfileText(std::string_view text, int32_t& out) {
    return ParseInteger(text, out);
}
bool FromProfileText(std::string_view text, int64_t& out) {
    return ParseInteger(text, out);
}
// Accepts the two words in any letter case; "1" and "0" are malformed.
bool FromProfileText(std::string_view text, bool& out) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "True")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(text, "False")) {
        out = false;
        return true;
    }
    return false;
}
bool FromProfileText(std::string_view text, float& out) {
    return ParseFloat(text, out);
}
bool FromProfileText(std::string_view text, double& out) {
    return ParseFloat(text, out);
}
// Cannot fail and does not trim, so spaces at either end survive a round trip.
bool FromProfileText(std::string_view text, std::string& out) {
    out = std::string(text);
    return true;
}
bool FromProfileText(std::string_view text, ProfileDateTime& out) {
    text = Trim(text);
    // The order of the two attempts cannot change the result: the first form needs four leading
    // digits, the second a separator after at most two.
    return ParseIsoDate(text, out) || ParseCultureDate(text, out);
}
bool FromProfileText(std::string_view text, engine::Vector2& out) {
    // Parsed into a local array so that a bad second number cannot leave `out` half changed.
    std::array<float, 2> v{};
    if (!ParseFloats(text, v)) return false;
    out = {v[0], v[1]};
    return true;
}
bool FromProfileText(std::string_view text, engine::Vector3& out) {
    std::array<float, 3> v{};
    if (!ParseFloats(text, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
bool FromProfileText(std::string_view text, ProfileVector4& out) {
    std::array<float, 4> v{};
    if (!ParseFloats(text, v)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
bool FromProfileText(std::string_view text, ProfileQuaternion& out) {
    std::array<float, 4> v{};
    if (!ParseFloats(text, v)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
bool FromProfileText(std::string_view text, ProfileRect& out) {
    std::array<float, 4> v{};
    if (!ParseFloats(text, v)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ProfileValueEquals(const engine::Vector2& a, const engine::Vector2& b) {
    return NearlyEqual({a.x - b.x, a.y - b.y});
}
bool ProfileValueEquals(const engine::Vector3& a, const engine::Vector3& b) {
    return NearlyEqual({a.x - b.x, a.y - b.y, a.z - b.z});
}
bool ProfileValueEquals(const ProfileVector4& a, const ProfileVector4& b) {
    return NearlyEqual({a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w});
}
bool ProfileValueEquals(const ProfileQuaternion& a, const ProfileQuaternion& b) {
    // Rotations compare by the dot product of their quaternions.
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so this limit treats turns of less than about 0.16 degrees as equal.
    return dot > 1.0f - 1e-6f;
}
// Exact, unlike the vectors above: any change in a side or position counts.
bool ProfileValueEquals(const ProfileRect& a, const ProfileRect& b) {
    return a == b;
}

}  // namespace game
