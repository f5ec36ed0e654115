/*
 * Makes the boat when the map is initialised and swaps it in for the soldier. The boat becomes the
 * player unit and joins the unit table first, then a rider is created and seated, and finally the
 * camera is pointed at the boat.
 */
#include "vehicles/CustomMapRacingBoat.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "level/CameraFollow.h"
#include "level/Map.h"
#include "vehicles/RideServices.h"
#include "vehicles/RubberBoat.h"

namespace game {

void CustomMapRacingBoat::Configure(const engine::Json& f) {
    boatPrefab = engine::Read<std::string>(f, "boatPrefab", boatPrefab);
    isBoatAutoMoveFirst = engine::Read<bool>(f, "isBoatAutoMoveFirst", isBoatAutoMoveFirst);
}

RubberBoat* CustomMapRacingBoat::boat() const {
    return boat_.Get();
}

void CustomMapRacingBoat::Init(Map& map) {
    engine::GameObject* go = engine::Templates::Instantiate(boatPrefab, nullptr, map.playerSpawnPoint);
    RubberBoat* b = go != nullptr ? go->GetComponent<RubberBoat>() : nullptr;
    if (b == nullptr) {
        engine::Log::Error("The racing boat cannot be made from " + boatPrefab);
        // An object without a RubberBoat is destroyed rather than left in the scene, and boat()
        // stays null.
        if (go != nullptr) engine::Destroy(go);
        return;
    }
    boat_ = engine::Handle<RubberBoat>(b);
    b->autoMove = isBoatAutoMoveFirst;  // before the boat's own set-up reads it
    RideServices& ride = RideServices::Current();
    ride.SetPlayer(b);
    ride.AddUnit(b);
    // The soldier is not a unit of the run here: the boat stands for it.
    if (BaseUnit* rider = ride.CreateRider()) b->GetIn(*rider);
    if (CameraFollow* cam = CameraFollow::Current()) cam->SetTarget(go);
}

}  // namespace game
