#pragma once
// The tournament's date as the date service gives it: the season (the service's week range) and
// the day, and the checks that roll the stored week and day over to them.
#include <string>

#include "online/DateTime.h"

namespace game {

class MasterInfo;

struct TournamentDate {
    std::string seasonId;  // the week range text of the date
    int dayNumber = 0;     // days since 1970-01-01
};

TournamentDate TournamentDateOf(DateTime date);
// The date MasterInfo gives now.
TournamentDate TournamentDateNow(const MasterInfo& service);
// Rolls the stored week and day over to the service's date (only ever forward). Call it with an
// answer of the service in hand, so the machine's clock alone never moves a season.
void CheckTournamentDate(const MasterInfo& service);

}  // namespace game
