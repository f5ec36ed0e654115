#pragma once
// A boat waiting at a shore: when the soldier steps into this object's trigger area it boards,
// the boat drives forward until it meets a "Get out Vehicle" area and glides to `stopPoint`,
// where the soldier gets off. The run's player unit and the camera stay with the soldier.
#include <string>

#include "engine/core/Object.h"
#include "vehicles/BaseCustomMap.h"

namespace game {

class RubberBoat;

class CustomMapTranportBoat : public BaseCustomMap {
public:
    std::string boatPrefab = "Vehicle/rubber_boat";
    std::string stopPointName = "StopPoint";  // a child of this object

    RubberBoat* boat() const { return boat_.Get(); }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Configure(const engine::Json& fields) override;
    std::string_view TypeName() const override { return "CustomMapTranportBoat"; }

private:
    engine::Handle<RubberBoat> boat_;
};

}  // namespace game
