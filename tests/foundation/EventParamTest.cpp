// The parameter table is checked by the compiler: these are the checks, the test only runs them.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "foundation/EventDispatcher.h"

namespace {

using game::EventID;
using game::EventParamT;

template <EventID E, class... A>
concept CanPost = requires(game::EventDispatcher& bus, const A&... args) {
    bus.PostEvent<E>(nullptr, args...);
};

template <EventID E, class F>
concept CanListen = requires(game::EventDispatcher& bus, F fn) {
    bus.RegisterListener<E>(nullptr, fn);
};

static_assert(std::is_same_v<EventParamT<EventID::UnitDie>, game::UnitDieData>);
static_assert(std::is_same_v<EventParamT<EventID::GetItemDrop>, game::ItemDropData>);
static_assert(std::is_same_v<EventParamT<EventID::NewDay>, game::DateTime>);
static_assert(std::is_same_v<EventParamT<EventID::FinishStage>, float>);
static_assert(std::is_same_v<EventParamT<EventID::ClickStageOnWorldMap>, std::string>);
static_assert(std::is_same_v<EventParamT<EventID::BuyBooster>, game::BoosterType>);
static_assert(std::is_same_v<EventParamT<EventID::LaserPoisonHitGround>, engine::Vector2>);
static_assert(std::is_void_v<EventParamT<EventID::GameStart>>);
static_assert(std::is_void_v<EventParamT<EventID::CompleteWave>>);

// Right types post; wrong ones, a missing one or a surplus one do not.
static_assert(CanPost<EventID::UnitDie, game::UnitDieData>);
static_assert(!CanPost<EventID::UnitDie, game::ItemDropData>);
static_assert(!CanPost<EventID::UnitDie, bool>);
static_assert(!CanPost<EventID::UnitDie>);
static_assert(CanPost<EventID::GameStart>);
static_assert(!CanPost<EventID::GameStart, int>);
static_assert(!CanPost<EventID::ClickStageOnWorldMap, int>);
static_assert(!CanPost<EventID::BuyBooster, int>);  // enumerations do not mix with numbers

// Listeners that do not take the event's parameter fail their static_assert; only the signature
// part can be probed without an error here, so check the invocability the assert relies on.
static_assert(std::is_invocable_v<void (*)(engine::Component*, const game::UnitDieData&), engine::Component*,
                                  const EventParamT<EventID::UnitDie>&>);
static_assert(!std::is_invocable_v<void (*)(const game::ItemDropData&), const EventParamT<EventID::UnitDie>&>);

TEST(EventParamTable, EveryEventHasItsNameAndValue) {
    EXPECT_EQ(game::EventName(EventID::UnitDie), "UnitDie");
    EXPECT_EQ(static_cast<int>(EventID::UnitDie), 20);
    EXPECT_EQ(static_cast<int>(EventID::ViewAdsGetFreeCoin), 78);
    EXPECT_EQ(static_cast<int>(EventID::SubStepClickAchievement), 150);
    // 76 and 77 are reserved and name nothing.
    EXPECT_EQ(game::EventName(static_cast<EventID>(76)), "");
    EXPECT_EQ(game::EventName(static_cast<EventID>(77)), "");
    EXPECT_EQ(game::EnumMembers<EventID>().size(), 150u);
    EXPECT_EQ(game::ParseEnum<EventID>("NewDay"), EventID::NewDay);
}

}  // namespace
