/*
 * Makes an idle boat at this object's place on Start, then waits for the player to touch the
 * trigger. Boarding seats the soldier and only then starts the drive, and the boat's own code
 * handles the ride's end.
 */
#include "vehicles/CustomMapTranportBoat.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Templates.h"
#include "foundation/StaticValue.h"
#include "vehicles/RideServices.h"
#include "vehicles/RubberBoat.h"

namespace game {

void CustomMapTranportBoat::Configure(const engine::Json& f) {
    boatPrefab = engine::Read<std::string>(f, "boatPrefab", boatPrefab);
    stopPointName = engine::Read<std::string>(f, "stopPoint", stopPointName);
}

void CustomMapTranportBoat::Start() {
    engine::GameObject* go = engine::Templates::Instantiate(boatPrefab, nullptr, transform().position());
    RubberBoat* b = go != nullptr ? go->GetComponent<RubberBoat>() : nullptr;
    if (b == nullptr) {
        engine::Log::Error("The transport boat cannot be made from " + boatPrefab);
        if (go != nullptr) engine::Destroy(go);
        return;
    }
    go->transform().SetRotation(transform().rotation());
    b->SetPlayerStopPoint(gameObject()->FindDescendant(stopPointName));
    // Set before the boat's Start, which would otherwise play the moving clip and splash.
    b->autoMove = false;  // it idles until boarded
    boat_ = engine::Handle<RubberBoat>(b);
    RideServices::Current().AddUnit(b);
}

void CustomMapTranportBoat::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* root = other.gameObject() != nullptr ? other.gameObject()->root() : nullptr;
    // The tag is tested on the root, so a collider on a child of the soldier counts too.
    if (root == nullptr || !root->CompareTag(StaticValue::TAG_PLAYER)) return;
    RubberBoat* b = boat_.Get();
    // The run's player unit is the soldier on a foot map.
    auto* soldier = dynamic_cast<BaseUnit*>(RideServices::Current().Player());
    if (b == nullptr || soldier == nullptr) return;
    // Switched off so that boarding happens once. The boat was made without a parent, so it stays
    // active, and the stop point's position can still be read.
    gameObject()->SetActive(false);
    b->GetIn(*soldier);
    b->StartMove();
}

}  // namespace game
