#pragma once
// Delivery of prize lists into the player records, and the rank-up that experience triggers.
#include <functional>
#include <string>

#include "profile/static/RewardData.h"

namespace game {

class RewardUtils {
public:
    // Delivers the list in order, all of it in one flush. A gun already owned is exchanged
    // for its gem value and its entry rewritten to that Gem entry, so showing the list
    // afterwards shows what was given. Pass a copy of any list that comes from a static table.
    static void Receive(RewardList& rewards);
    // The same for a list the caller keeps unchanged; answers the list as delivered.
    static RewardList ReceiveCopy(const RewardList& rewards);

    // The gun a reward type grants, or -1.
    static int GunIdOf(RewardType type);

    // Makes experience rank-ups deliver and show their rewards (start-up calls it once).
    static void Install();
    // Delivers a copy of the rank's rewards and shows them with "RANK UP TO LEVEL {0}\n<color=yellow>{1}</color>".
    static void RankUp(int level);

    // Shows a delivered list with a title (the reward popup installs it).
    static std::function<void(const RewardList& rewards, const std::string& title)> showRewards;
};

}  // namespace game
