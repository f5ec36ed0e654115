#pragma once
// Boosters held and the ones chosen for the next run.
#include <map>
#include <vector>

#include "foundation/GameEnums.h"
#include "profile/records/Record.h"

namespace game {

struct PlayerBoosterSlot {
    static void Save(const std::map<BoosterType, int>& entries);
};

// Quantity held by booster type.
class PlayerBoosterRecord : public Record<std::map<BoosterType, int>, PlayerBoosterSlot> {
public:
    int GetQuantityHave(BoosterType type) const;
    void Receive(BoosterType type, int value);
    void Consume(BoosterType type, int value);
};

struct PlayerSelectingBoosterSlot {
    static void Save(const std::vector<BoosterType>& entries);
};

// The boosters chosen for the next run, in the order they were chosen.
class PlayerSelectingBoosterRecord : public Record<std::vector<BoosterType>, PlayerSelectingBoosterSlot> {
public:
    bool IsSelected(BoosterType type) const;
    // Chosen at the end of the list; one already chosen stays where it is (nothing saved).
    void Select(BoosterType type);
    // Nothing saved when it was not chosen.
    void Deselect(BoosterType type);
    // Chosen if it was not, else no longer chosen.
    void Toggle(BoosterType type);
};

}  // namespace game
