#pragma once
// The weekly tournament's calendar: the week a date lies in (Monday to Sunday), the time left to
// the week's end (Sunday 23:59:59) and the split of a time span into a countdown's fields.
#include <cstdint>
#include <string>

#include "online/DateTime.h"

namespace game {

// A countdown's fields. A span that has run out (zero or negative) reads as all zeros.
struct CountDownDays {
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0;  // hours 0-23, minutes and seconds 0-59
    bool operator==(const CountDownDays&) const = default;
};
struct CountDownHours {
    int64_t hours = 0, minutes = 0, seconds = 0;  // hours: every whole hour of the span
    bool operator==(const CountDownHours&) const = default;
};
struct CountDownMinutes {
    int64_t minutes = 0, seconds = 0;  // minutes: every whole minute of the span
    bool operator==(const CountDownMinutes&) const = default;
};

class WeekCalendar {
public:
    // 00:00:00 of the Monday of the Monday-to-Sunday week holding `date`.
    static DateTime WeekMonday(DateTime date);
    // "DDMMDDMMYYYY": Monday's day and month, Sunday's day and month, Sunday's year.
    static std::string WeekRangeString(DateTime date);
    // The week's end (the coming Sunday, or today when today is a Sunday, at 23:59:59) minus `now`.
    static TimeSpan TournamentTimeLeft(DateTime now);

    static CountDownDays CountDown(TimeSpan span);
    static CountDownHours CountDownWithoutDays(TimeSpan span);
    static CountDownMinutes CountDownWithoutHours(TimeSpan span);
};

}  // namespace game
