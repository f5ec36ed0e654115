#pragma once
// The soldier's arrival by air on a jet map: the jet is made at the map's jet start point and
// flies to its destination with the soldier standing on it (pinned to the jet's stand bone, its
// own behaviour, physics and health bar off); when the jet is there the soldier parachutes to the
// spawn point in a second, easing in, and lands ready to play.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "vehicles/TransportJet.h"

namespace game {

class Map;
class BaseUnit;

class TransportJetArrival : public engine::Component {
public:
    static constexpr float kParachuteSeconds = 1.0f;
    static constexpr const char* kDefaultJetPrefab = "Vehicle/transport_jet";

    // Makes the soldier at a point under a parent (the run's way of creating it and registering it
    // as the player unit); null when it cannot.
    using CreatePlayer = std::function<engine::GameObject*(engine::Vector2 position, engine::GameObject* parent)>;

    std::string transportJetPrefab = kDefaultJetPrefab;

    // Starts the arrival; `landed` runs once the soldier is on the ground. False (logged) when the
    // jet or the soldier cannot be made; the soldier is then made on the spawn point at once.
    bool Begin(Map& map, CreatePlayer createPlayer, std::function<void()> landed);

    TransportJet* jet() const { return jet_.Get(); }
    bool HasLanded() const { return landed_; }

    void OnDestroy() override;
    std::string_view TypeName() const override { return "TransportJetArrival"; }

private:
    void Parachute();
    void Land();

    engine::Handle<TransportJet> jet_;
    engine::Handle<BaseUnit> soldier_;
    engine::Vector2 spawnPoint_{};
    std::function<void()> onLanded_;
    bool listening_ = false;
    bool jumped_ = false;
    bool landed_ = false;
};

}  // namespace game
