/*
 * Turns the date service's current time into a season text and day number and hands both to the
 * stored season's roll-over checks.
 */
#include "frontend/tournament/TournamentClock.h"

#include <chrono>

#include "online/MasterInfo.h"
#include "progression/tournament/TournamentSeason.h"

namespace game {

TournamentDate TournamentDateOf(DateTime date) {
    using namespace std::chrono;
    // Flooring drops the time of day: 1970-01-02 18:00 gives 1.
    return {WeekCalendar::WeekRangeString(date),
            static_cast<int>(floor<days>(date).time_since_epoch().count())};
}

TournamentDate TournamentDateNow(const MasterInfo& service) {
    return TournamentDateOf(service.GetCurrentDateTime());
}

void CheckTournamentDate(const MasterInfo& service) {
    const TournamentDate date = TournamentDateNow(service);
    TournamentSeason::CheckWeek(date.seasonId);
    TournamentSeason::CheckDay(date.dayNumber);
}

}  // namespace game
