#pragma once
// The player's rank: level and total experience ever received.
#include <functional>

namespace game {

class PlayerProfile {
public:
    int level = 1;
    int exp = 0;

    // Adds experience (values below 1 do nothing). On reaching a higher rank the level is set,
    // LevelUp is posted with the amount and the rank-up handler delivers the new rank's rewards;
    // then the record is saved and ReceiveExp posted. One flush for all of it.
    void ReceiveExp(int value);
    void Save();

    // Delivers and shows the rewards of the rank reached (installed by the reward module).
    static std::function<void(int level)> onRankUp;
};

}  // namespace game
