#pragma once
// Base of every weapon a unit holds: its item id, upgrade level and statistics asset.
#include <string>

#include "engine/core/Component.h"

namespace game {

class BaseUnit;

class BaseEquipment : public engine::Component {
public:
    std::string equipmentName;
    int id = 0;
    int level = 1;
    bool isLoadedScriptableObject = false;

    // Stores the level and loads the level's asset the first time.
    virtual void Init(int level) = 0;
    // Init again, then adds the equipment's statistics to the wielder's.
    virtual void ApplyOptions(BaseUnit& unit) = 0;
    virtual void LoadScriptableObject() = 0;
};

}  // namespace game
