// Dates as text, the tournament's week and countdowns.
#include <gtest/gtest.h>

#include "online/DateTime.h"
#include "online/WeekCalendar.h"

namespace game {
namespace {

TEST(DateTimeText, ReadsIsoWithOrWithoutZAndRefusesOtherForms) {
    const DateTime expected = MakeDateTime(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(ParseDateTime("2024-02-29T13:05:09").value, expected);
    EXPECT_EQ(ParseDateTime("2024-02-29T13:05:09Z").value, expected);
    EXPECT_EQ(FormatDateTime(expected), "2024-02-29T13:05:09Z");
    // Writing a date and reading it back must give the same value, so the writer may use only
    // forms the reader accepts.
    EXPECT_EQ(ParseDateTime(FormatDateTime(expected)).value, expected);

    // The rows cover wrong length, wrong separators, missing zero padding, non-digits and fields
    // out of range. February 29 is refused for 2023 but accepted above for 2024.
    const char* refused[] = {
        "",
        "2024-02-29",
        "2024-02-29 13:05:09",        // space instead of T
        "2024-02-29T13:05:09+02:00",  // offsets are not read
        "2024-02-29T13:05:09.250Z",   // fractions are not read
        "2024-02-29T13:05:09ZZ",
        "2024-2-29T13:05:09",
        "2023-02-29T00:00:00",        // not a leap year
        "2024-13-01T00:00:00",
        "2024-04-31T00:00:00",
        "2024-01-01T24:00:00",
        "2024-01-01T00:60:00",
        "2024-01-01T00:00:60",
        "20a4-01-01T00:00:00",
        "2024-01-01t00:00:00",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        const DateTimeParse parsed = ParseDateTime(text);
        EXPECT_FALSE(parsed.value.has_value());
        // The message must quote the refused text, so a bad value can be found in a log. For the
        // empty text that means a pair of quotes with nothing between them.
        EXPECT_NE(parsed.error.find(std::string("\"") + text + "\""), std::string::npos) << parsed.error;
    }
}

struct WeekCase {
    const char* what;
    DateTime date;
    // Day and month of the Monday, then day, month and year of the Sunday. The Monday's year is
    // not written, so a week across the new year shows the later year.
    const char* range;
};

TEST(WeekCalendar, WeekRangeRunsMondayToSunday) {
    const WeekCase cases[] = {
        {"a Sunday belongs to the week before it", MakeDateTime(2024, 3, 10, 23, 59, 59), "040310032024"},
        {"a Monday starts its own week", MakeDateTime(2024, 3, 11, 0, 0, 0), "110317032024"},
        {"the Saturday before that Monday", MakeDateTime(2024, 3, 9, 12, 0, 0), "040310032024"},
        {"a week across the new year takes Sunday's year", MakeDateTime(2024, 12, 31, 8, 0, 0), "301205012025"},
        {"the new year's first day, same week", MakeDateTime(2025, 1, 1, 0, 0, 0), "301205012025"},
        {"a leap day", MakeDateTime(2024, 2, 29, 10, 0, 0), "260203032024"},
        {"a week ending on a leap day", MakeDateTime(2032, 2, 29, 10, 0, 0), "230229022032"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WeekCalendar::WeekRangeString(c.date), c.range);
        // Days and months are padded with zeros, which keeps the length fixed: 4 March to 10 March
        // 2024 is 0403 and 10032024.
        EXPECT_EQ(WeekCalendar::WeekRangeString(c.date).size(), 12u);
    }
}

struct TimeLeftCase {
    const char* what;
    DateTime now;
    CountDownDays left;
};

TEST(WeekCalendar, TournamentEndsOnTheComingSundayAt235959) {
    // From Saturday noon there are 11:59:59 left of that day's second half plus one second, then
    // Sunday's 23:59:59, which makes 1 day 11:59:59 in all.
    const TimeLeftCase cases[] = {
        {"Sunday 23:00", MakeDateTime(2024, 3, 10, 23, 0, 0), {0, 0, 59, 59}},
        {"Sunday at the last second", MakeDateTime(2024, 3, 10, 23, 59, 59), {0, 0, 0, 0}},
        {"Sunday at midnight", MakeDateTime(2024, 3, 10, 0, 0, 0), {0, 23, 59, 59}},
        {"Monday at midnight: the whole week", MakeDateTime(2024, 3, 11, 0, 0, 0), {6, 23, 59, 59}},
        {"Saturday noon", MakeDateTime(2024, 3, 9, 12, 0, 0), {1, 11, 59, 59}},
        {"across the new year", MakeDateTime(2024, 12, 31, 0, 0, 1), {5, 23, 59, 58}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TimeSpan left = WeekCalendar::TournamentTimeLeft(c.now);
        EXPECT_EQ(WeekCalendar::CountDown(left), c.left);
        // Adds the fields back up, so a split that loses or doubles a unit is caught. Monday at
        // midnight gives 6 days 23:59:59, or 604799 seconds.
        EXPECT_EQ(left.count(), ((c.left.days * 24 + c.left.hours) * 60 + c.left.minutes) * 60 + c.left.seconds);
    }
}

TEST(WeekCalendar, CountDownSplitsWithAndWithoutDaysAndHours) {
    // This is 191229 seconds. Dropping days folds them into 53 hours, and dropping hours folds
    // those into 3187 minutes.
    const TimeSpan span{((2 * 24 + 5) * 60 + 7) * 60 + 9};  // 2 days 5 h 7 min 9 s
    EXPECT_EQ(WeekCalendar::CountDown(span), (CountDownDays{2, 5, 7, 9}));
    EXPECT_EQ(WeekCalendar::CountDownWithoutDays(span), (CountDownHours{53, 7, 9}));
    EXPECT_EQ(WeekCalendar::CountDownWithoutHours(span), (CountDownMinutes{53 * 60 + 7, 9}));
    // A span that has run out reads as zeros, never as negative fields.
    EXPECT_EQ(WeekCalendar::CountDown(TimeSpan{-61}), CountDownDays{});
    EXPECT_EQ(WeekCalendar::CountDownWithoutDays(TimeSpan{-61}), CountDownHours{});
    EXPECT_EQ(WeekCalendar::CountDownWithoutHours(TimeSpan{-61}), CountDownMinutes{});
}

}  // namespace
}  // namespace game
