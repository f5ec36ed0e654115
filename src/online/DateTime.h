#pragma once
// The service's dates: whole seconds of UTC. The date and version service answers in UTC and
// the machine's clock is read in UTC too, so the day and the week (and the tournament's end,
// Sunday 23:59:59) are the same for every player wherever the date came from.
//
// The text form is ISO 8601 without a zone offset, "YYYY-MM-DDTHH:MM:SS", with or without a
// trailing "Z". Any other form is refused with a message.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

using DateTime = std::chrono::sys_seconds;
using TimeSpan = std::chrono::seconds;

// A date read from text, or the reason it was refused.
struct DateTimeParse {
    std::optional<DateTime> value;
    std::string error;
};

DateTimeParse ParseDateTime(std::string_view text);
// "YYYY-MM-DDTHH:MM:SSZ".
std::string FormatDateTime(DateTime date);
// The machine's clock, in whole seconds.
DateTime SystemClockNow();
// A date from its civil parts (tests and tables).
DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

}  // namespace game
