#include "profile/records/PlayerRecords.h"

namespace game {

std::function<void(std::string_view)> PlayerRecords::playSound;

PlayerRecords& PlayerRecords::Instance() {
    static PlayerRecords records;
    return records;
}

void PlayerRecords::Clear() {
    *this = PlayerRecords();
}

}  // namespace game
