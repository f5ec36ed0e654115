/*
 * Converts between UTC times in whole seconds and their fixed-width text, and reads the machine's
 * clock at the same precision. Parsing checks length, separators, digits, calendar day and time of
 * day in that order; the first failure ends it with a message quoting the input. Text formatted
 * for years 0 to 9999 parses back to the same value.
 */
#include "online/DateTime.h"

#include <cstddef>
#include <cstdio>

namespace game {
namespace {

// Reads exactly `count` digits at `pos`; false when any is not a digit.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    // `out` is written only on success, so a failed field leaves the caller's value alone.
    if (pos + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

DateTimeParse ParseDateTime(std::string_view text) {
    using namespace std::chrono;
    const std::string quoted = "\"" + std::string(text) + "\"";
    const auto refuse = [&](std::string_view why) {
        return DateTimeParse{std::nullopt,
                             "date " + quoted + " " + std::string(why) + " (expected YYYY-MM-DDTHH:MM:SS, optionally ending in Z)"};
    };
    std::string_view body = text;
    // Only one Z is dropped; a second one makes the length 20 and is refused below.
    if (!body.empty() && body.back() == 'Z') body.remove_suffix(1);
    // The fixed positions read from here on exist only because the length is exactly 19.
    if (body.size() != 19) return refuse("has the wrong length");
    if (body[4] != '-' || body[7] != '-' || body[10] != 'T' || body[13] != ':' || body[16] != ':')
        return refuse("has the wrong separators");
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ReadDigits(body, 0, 4, y) || !ReadDigits(body, 5, 2, mo) || !ReadDigits(body, 8, 2, d) ||
        !ReadDigits(body, 11, 2, h) || !ReadDigits(body, 14, 2, mi) || !ReadDigits(body, 17, 2, s))
        return refuse("has a field that is not digits");
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Catches days such as 2023-02-29, which pass the digit check.
    if (!ymd.ok()) return refuse("is not a day of the calendar");
    if (h > 23 || mi > 59 || s > 59) return refuse("has a time of day out of range");
    return DateTimeParse{sys_days{ymd} + hours{h} + minutes{mi} + seconds{s}, {}};
}

std::string FormatDateTime(DateTime date) {
    using namespace std::chrono;
    // Floor, not truncation, keeps times before 1970 right: -1 second gives 1969-12-31 with
    // 23:59:59 left over.
    const sys_days dayStart = floor<days>(date);
    const year_month_day ymd{dayStart};
    const hh_mm_ss<seconds> time{date - dayStart};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

DateTime SystemClockNow() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    // Nothing is range-checked: day 30 of February 2023 comes out as 2023-03-02, and hour 24 as
    // the next midnight.
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours{hour} +
           minutes{minute} + seconds{second};
}

}  // namespace game
