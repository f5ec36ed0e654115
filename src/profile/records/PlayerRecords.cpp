/*
 * Creates the one shared set of records on first use; clearing overwrites it in place, so
 * references to it stay valid.
 */
#include "profile/records/PlayerRecords.h"

namespace game {

PlayerRecords& PlayerRecords::Instance() {
    static PlayerRecords records;
    return records;
}

void PlayerRecords::Clear() {
    *this = PlayerRecords();
}

}  // namespace game
