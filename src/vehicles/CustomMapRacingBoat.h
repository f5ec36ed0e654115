#pragma once
// A map played on the boat from the start: the boat is made at the spawn point, stands for the
// soldier as the run's player unit and the camera's target, and carries the soldier the whole way.
#include <string>

#include "vehicles/BaseCustomMap.h"

namespace game {

class RubberBoat;

class CustomMapRacingBoat : public BaseCustomMap {
public:
    std::string boatPrefab = "Vehicle/rubber_boat";
    bool isBoatAutoMoveFirst = true;

    // The boat with its rider, or null (logged) when the boat template is missing.
    RubberBoat* boat() const;

    void Init(Map& map) override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "CustomMapRacingBoat"; }

private:
    engine::Handle<RubberBoat> boat_;
};

}  // namespace game
