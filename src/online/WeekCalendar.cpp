/*
 * Finds the Monday that starts a date's week and derives both the week's label and the time left
 * from it, so the two agree on where a week begins. The countdown functions are separate from the
 * dates: they take a span in seconds. Each raises a negative span to zero before dividing, so no
 * field goes below zero.
 */
#include "online/WeekCalendar.h"

#include <cstdio>

namespace game {

DateTime WeekCalendar::WeekMonday(DateTime date) {
    using namespace std::chrono;
    const sys_days today = floor<days>(date);
    const unsigned weekday = std::chrono::weekday{today}.c_encoding();  // Sunday = 0
    // Sunday encodes as 0 but closes the week, so it goes back six days; Wednesday (3) goes back
    // two.
    const sys_days monday = weekday == 0 ? today - days{6} : today + days{1} - days{weekday};
    return DateTime{monday};
}

std::string WeekCalendar::WeekRangeString(DateTime date) {
    using namespace std::chrono;
    const sys_days monday = floor<days>(WeekMonday(date));
    const year_month_day first{monday};
    const year_month_day last{monday + days{6}};
    char buffer[48];
    // The week from 30 December 2024 to 5 January 2025 gives "301205012025".
    std::snprintf(buffer, sizeof buffer, "%02u%02u%02u%02u%d", static_cast<unsigned>(first.day()),
                  static_cast<unsigned>(first.month()), static_cast<unsigned>(last.day()),
                  static_cast<unsigned>(last.month()), static_cast<int>(last.year()));
    return buffer;
}

TimeSpan WeekCalendar::TournamentTimeLeft(DateTime now) {
    using namespace std::chrono;
    const DateTime end = WeekMonday(now) + days{6} + hours{23} + minutes{59} + seconds{59};
    // Monday 00:00:00 leaves 604799 seconds, Sunday 23:59:59 leaves 0.
    return end - now;
}

CountDownDays WeekCalendar::CountDown(TimeSpan span) {
    const int64_t total = span.count() > 0 ? span.count() : 0;
    // 90061 seconds give 1 day, 1 hour, 1 minute, 1 second.
    return {total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
}

CountDownHours WeekCalendar::CountDownWithoutDays(TimeSpan span) {
    const int64_t total = span.count() > 0 ? span.count() : 0;
    // The same 90061 seconds give 25 hours, 1 minute, 1 second.
    return {total / 3600, total / 60 % 60, total % 60};
}

CountDownMinutes WeekCalendar::CountDownWithoutHours(TimeSpan span) {
    const int64_t total = span.count() > 0 ? span.count() : 0;
    return {total / 60, total % 60};
}

}  // namespace game
