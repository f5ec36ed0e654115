// The transport jet's flight, the chasing submarine and the boat that carries the soldier across water.
#include "engine/anim/SkeletonAnimation.h"
#include "foundation/EventDispatcherExtension.h"
#include "level/Map.h"
#include "weapons/DiscreteGun.h"
#include "weapons/GunShooter.h"
#include "vehicles/ChasingSubmarine.h"
#include "vehicles/CustomMapTranportBoat.h"
#include "vehicles/RideFixture.h"
#include "vehicles/TransportJet.h"

namespace ride_test {
namespace {

using RidesTest = RideTest;

// The waits bracket the changes of the flight: no report at 3.9 s, one at 4.1 s, still at height 6
// at 4.9 s, above it at 5.3 s and gone by 9.3 s. The flight runs from (-10, 8) to (4, 6) and must
// end exactly there.
TEST_F(RidesTest, TheJetFliesInSaysSoOnceClimbsAwayASecondLaterAndIsGone) {
    GameObject* go = engine::Templates::Instantiate("Vehicle/transport_jet", nullptr, Vector2{-10, 8});
    ASSERT_NE(go, nullptr);
    auto* jet = go->GetComponent<TransportJet>();
    ASSERT_NE(jet, nullptr);
    ASSERT_NE(jet->playerStandPoint(), nullptr);
    // The raw pointer dangles once the jet is destroyed, so the end is checked through this
    // handle.
    engine::Handle<GameObject> alive(go);
    int* done = Count<EventID::TransportJetDone>();
    jet->Active({4, 6});
    EXPECT_EQ(go->GetComponent<engine::AudioSource>()->clip, "sfx_plane_move");
    ASSERT_NE(jet->skeletonAnimation(), nullptr);
    ASSERT_NE(jet->skeletonAnimation()->state().GetCurrent(0), nullptr);
    EXPECT_EQ(jet->skeletonAnimation()->state().GetCurrent(0)->animationName(), jet->move);

    Seconds(3.9f);
    EXPECT_EQ(*done, 0);
    Seconds(0.2f);
    EXPECT_EQ(*done, 1);
    EXPECT_FLOAT_EQ(go->transform().position().x, 4);
    EXPECT_FLOAT_EQ(go->transform().position().y, 6);
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(go->transform().position().y, 6) << "waits a second";
    Seconds(0.4f);
    EXPECT_GT(go->transform().position().y, 6) << "climbing away";
    EXPECT_FLOAT_EQ(go->transform().position().x, 4);
    Seconds(4);
    EXPECT_FALSE(alive.IsValid()) << "destroyed after its escape";
    EXPECT_EQ(*done, 1);
}

// The submarine aims at the player's x minus its offset: 20 - 7.5 = 12.5 at first, and 20 - 5.5 =
// 14.5 after two obstacles. The long waits let it close in, and x is compared with a small
// tolerance.
TEST_F(RidesTest, TheSubmarineKeepsItsOffsetBehindAndGainsOnObstaclesUntilTheBoatStopsOrItIsTouched) {
    GameObject* lead = scene().CreateGameObject("Lead");
    lead->transform().SetPosition({20, 3});
    ride.player = lead->AddComponent<TestRider>();
    GameObject* go = engine::Templates::Instantiate("Vehicle/chasing_submarine", nullptr, Vector2{0, -1});
    ASSERT_NE(go, nullptr);
    auto* sub = go->GetComponent<ChasingSubmarine>();
    Seconds(10);
    EXPECT_NEAR(go->transform().position().x, 20 - 7.5f, 0.01f);
    EXPECT_FLOAT_EQ(go->transform().position().y, -1) << "keeps its own depth";

    auto& bus = EventDispatcher::Instance();
    bus.PostEvent<EventID::BoatTriggerObstacle>(nullptr);
    bus.PostEvent<EventID::BoatTriggerObstacle>(nullptr);
    EXPECT_FLOAT_EQ(sub->offset, 5.5f);
    Seconds(10);
    EXPECT_NEAR(go->transform().position().x, 20 - 5.5f, 0.01f);
    bus.PostEvent<EventID::BoatStop>(nullptr);
    EXPECT_FLOAT_EQ(sub->offset, 7.5f);
    // The offset is lowered again first; otherwise it would stand at 7.5 anyway and the contact
    // would prove nothing.
    bus.PostEvent<EventID::BoatTriggerObstacle>(nullptr);
    sub->OnTriggerEnter2D(*Thing("Untagged"));
    EXPECT_FLOAT_EQ(sub->offset, 7.5f) << "any contact sends it back";

    // With no player unit it holds still.
    ride.player = nullptr;
    // It still stands near 14.5 while the offset is back at 7.5, so a player at 20 would draw it
    // toward 12.5. Holding still therefore shows the effect of having no player.
    Vector2 at = go->transform().position();
    Seconds(1);
    EXPECT_FLOAT_EQ(go->transform().position().x, at.x);
}

TEST_F(RidesTest, TheTransportBoatWaitsAtItsShoreCarriesTheSoldierAcrossAndLetsItOffAtTheStopPoint) {
    GameObject* shore = scene().CreateGameObject("Shore");
    shore->transform().SetPosition({5, 0});
    auto* area = shore->AddComponent<engine::BoxCollider2D>();
    area->SetIsTrigger(true);
    // The stop point hangs below the shore before the set-up component is added, and the boat must
    // end up with this very object.
    GameObject* stop = scene().CreateGameObject("StopPoint", shore);
    stop->transform().SetPosition({25, 0});
    auto* setUp = shore->AddComponent<CustomMapTranportBoat>();
    TestRider* soldier = Rider({0, 0});
    ride.player = soldier;
    Frames(2);
    RubberBoat* b = setUp->boat();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->transform().position().x, 5);
    EXPECT_EQ(b->PlayerStopPoint(), stop);
    EXPECT_FALSE(b->autoMove);
    // The boat alone is added as a unit, at the shore and before anyone boards.
    EXPECT_EQ(ride.units, std::vector<BaseUnit*>{b});
    Seconds(0.5f);
    EXPECT_NEAR(b->transform().position().x, 5, 0.01f) << "idles at the shore";

    // Only something whose root is the player boards it.
    GameObject* stranger = scene().CreateGameObject("Stranger");
    // The part's root is Stranger, so the shore stays. Feet, further down, has the soldier as its
    // root and boards.
    setUp->OnTriggerEnter2D(*scene().CreateGameObject("Part", stranger)->AddComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(shore->activeSelf());
    GameObject* feet = scene().CreateGameObject("Feet", soldier->gameObject());
    setUp->OnTriggerEnter2D(*feet->AddComponent<engine::BoxCollider2D>());
    // Boarding switches the shore off, which takes its trigger out of play. The stop point beneath
    // it still gives the goal, x = 25.
    EXPECT_FALSE(shore->activeSelf());
    EXPECT_EQ(b->Player(), soldier);
    EXPECT_TRUE(b->autoMove);
    EXPECT_EQ(ride.player, soldier) << "the soldier stays the player unit";

    Seconds(1);
    EXPECT_GT(b->transform().position().x, 5.5f) << "drives forward";
    b->OnTriggerEnter2D(*Thing(StaticValue::TAG_GETOUT_VEHICLE));
    Seconds(10);
    EXPECT_FLOAT_EQ(b->transform().position().x, 25);
    EXPECT_EQ(b->Player(), nullptr);
    EXPECT_EQ(soldier->gameObject()->parent(), nullptr);
    EXPECT_FALSE(soldier->isOnVehicle);
}

// A unit and a gun shooter in one, so the gun can name the same object in both roles.
class ShootingRider : public TestRider, public GunShooter {
public:
    AttackRecord GetGunAttackData() override { return {}; }
    bool IsFiring() const override { return true; }
};

TEST_F(RidesTest, TheRidersGunIsFiredByTheRiderNotByTheBoatItSitsIn) {
    RubberBoat* b = Boat();
    GameObject* g = scene().CreateGameObject("Rider");
    g->AddComponent<engine::Rigidbody2D>();
    auto* rider = g->AddComponent<ShootingRider>();
    rider->Awake();
    auto* gun = scene().CreateGameObject("Gun", g)->AddComponent<DiscreteGun>();
    // Getting in hangs the rider, with its gun, below the boat, which is a unit too. The gun now
    // has two units above it and must keep to the nearer one.
    b->GetIn(*rider);
    EXPECT_EQ(gun->Shooter(), rider);
    EXPECT_EQ(gun->ShooterUnit(), rider);
    b->GetOut();
    EXPECT_EQ(gun->Shooter(), rider);
}

TEST_F(RidesTest, AMapPlacesItsTransportBoatAndSubmarineFromItsObjects) {
    Map* map = scene().CreateGameObject("Map")->AddComponent<Map>();
    MapObjectData boat;
    boat.type = "CustomMapTranportBoat";
    boat.name = "Ferry";
    boat.position = {10, 1};
    // Properties arrive as text and are read as world coordinates: the stop must end up at x = 30,
    // not at 10 + 30 = 40 relative to the ferry.
    boat.properties = {{"stopX", "30"}, {"stopY", "1.5"}};
    MapObjectData sub;
    sub.type = "ChasingSubmarine";
    sub.position = {-4, -2};
    MapObjectData other;
    other.type = "Elevator";
    // The elevator is no ride; placing has to get past a type that is not its own.
    map->objectsToPlace = {boat, sub, other};
    PlaceRideObjects(*map);
    // Checked with no frame run, so placing must create the objects at once.
    auto* ferry = map->gameObject()->GetComponentInChildren<CustomMapTranportBoat>();
    ASSERT_NE(ferry, nullptr);
    EXPECT_FLOAT_EQ(ferry->transform().position().x, 10);
    GameObject* stop = ferry->gameObject()->FindDescendant(ferry->stopPointName);
    ASSERT_NE(stop, nullptr);
    EXPECT_FLOAT_EQ(stop->transform().position().x, 30);
    EXPECT_FLOAT_EQ(stop->transform().position().y, 1.5f);
    ASSERT_NE(ferry->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(ferry->GetComponent<engine::BoxCollider2D>()->isTrigger());
    auto* chaser = map->gameObject()->GetComponentInChildren<ChasingSubmarine>();
    ASSERT_NE(chaser, nullptr);
    EXPECT_FLOAT_EQ(chaser->transform().position().x, -4);
}

}  // namespace
}  // namespace ride_test
