/*
 * Passes the soldier from the jet to the ground in three steps. Begin creates both objects and
 * switches the soldier's behaviour and physics off; the jet's arrival event runs Parachute, which
 * detaches the soldier and starts the descent; the end of that tween runs Land, which switches
 * everything back on and calls the landed callback. The soldier is held by a handle, so both later
 * steps first check that it still exists, and a flag lets each of them run once.
 */
#include "vehicles/TransportJetArrival.h"

#include "engine/anim/BoneFollower.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tween.h"
#include "foundation/EventDispatcherExtension.h"
#include "level/Map.h"
#include "units/BaseUnit.h"
#include "vehicles/RideServices.h"
#include "vehicles/TransportJet.h"

namespace game {

bool TransportJetArrival::Begin(Map& map, CreatePlayer createPlayer, std::function<void()> landed) {
    spawnPoint_ = map.playerSpawnPoint;
    onLanded_ = std::move(landed);
    engine::GameObject* go = engine::Templates::Instantiate(transportJetPrefab, nullptr, map.jetStartPoint);
    TransportJet* jet = go != nullptr ? go->GetComponent<TransportJet>() : nullptr;
    engine::GameObject* stand = jet != nullptr ? jet->playerStandPoint() : nullptr;
    // A jet without its stand point counts as no jet. In this fallback the landed callback has
    // already run by the time Begin returns false, provided the soldier could be made.
    if (jet == nullptr || stand == nullptr) {
        engine::Log::Error("The transport jet cannot be made from " + transportJetPrefab + ": the soldier walks in");
        if (go != nullptr) engine::Destroy(go);
        engine::GameObject* soldier = createPlayer ? createPlayer(spawnPoint_, nullptr) : nullptr;
        if (soldier != nullptr && onLanded_) onLanded_();
        return false;
    }
    jet_ = engine::Handle<TransportJet>(jet);
    // Registered once per component, so a second Begin does not make one event call Parachute
    // twice.
    if (!listening_) {
        listening_ = true;
        RegisterListener<EventID::TransportJetDone>(this, [this] { Parachute(); });
    }
    jet->Active(map.jetDestination);
    engine::GameObject* soldierGo = createPlayer ? createPlayer(stand->transform().position(), go) : nullptr;
    BaseUnit* soldier = soldierGo != nullptr ? soldierGo->GetComponent<BaseUnit>() : nullptr;
    if (soldier == nullptr) {
        engine::Log::Error("The soldier cannot board the transport jet");
        return false;
    }
    soldier_ = engine::Handle<BaseUnit>(soldier);
    auto* follower = soldierGo->AddComponent<engine::BoneFollower>();
    follower->followRotation = false;
    follower->SetBone(jet->skeletonAnimation(), jet->boneStand);
    follower->Follow();
    soldier->ActiveHealthBar(false);
    RideServices::Current().PlayPose(*soldier, RiderPose::IdleInJet);
    if (engine::Rigidbody2D* rb = soldier->Rigid()) rb->SetSimulated(false);
    soldier->SetEnabled(false);
    return true;
}

void TransportJetArrival::Parachute() {
    BaseUnit* soldier = soldier_.Get();
    if (soldier == nullptr || jumped_) return;
    jumped_ = true;
    engine::GameObject* go = soldier->gameObject();
    // Detached first, because the jet destroys itself after its climb and would take a child with
    // it.
    go->SetParent(nullptr, true);
    if (auto* follower = go->GetComponent<engine::BoneFollower>()) {
        follower->SetEnabled(false);  // at once: it would put the soldier back on the bone this frame
        engine::Destroy(follower);
    }
    RideServices::Current().PlayPose(*soldier, RiderPose::Parachute);
    // The callback holds a handle rather than a bare this, so nothing is called on a component
    // destroyed during the descent.
    engine::Tweens::Move(go, spawnPoint_, kParachuteSeconds)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([self = engine::Handle<TransportJetArrival>(this)] {
            if (TransportJetArrival* a = self.Get()) a->Land();
        });
}

void TransportJetArrival::Land() {
    BaseUnit* soldier = soldier_.Get();
    if (soldier == nullptr || landed_) return;
    landed_ = true;
    soldier->SetEnabled(true);
    if (engine::Rigidbody2D* rb = soldier->Rigid()) rb->SetSimulated(true);
    RideServices& ride = RideServices::Current();
    ride.PlayPose(*soldier, RiderPose::Idle);
    ride.PlayLandingDust(*soldier);
    soldier->ActiveHealthBar(true);
    soldier->transform().SetRotation(0);
    if (onLanded_) onLanded_();
}

void TransportJetArrival::OnDestroy() {
    // The registered listener captures this, so it must not outlive the component.
    EventDispatcher::Instance().RemoveListeners(this);
}

}  // namespace game
