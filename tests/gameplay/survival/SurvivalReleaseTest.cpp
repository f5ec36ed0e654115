// The release of a survival wave over the arena's locations, second by second: the parts at
// seconds 1, 10 and 20, free locations only, a unit that finds every location busy waits and is
// offered again, and a kind no location takes stops being counted.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "gameplay/survival/SurvivalRelease.h"

namespace game {
namespace {

using SE = SurvivalEnemy;

SurvivalWaveData WaveOf(std::vector<SE> units) {
    SurvivalWaveData w;
    w.waveId = 1;
    w.numberUnits = static_cast<int>(units.size());
    w.units = std::move(units);
    return w;
}

std::vector<SE> Kinds(const SurvivalReleaseStep& step) {
    std::vector<SE> out;
    for (const SurvivalPlacement& p : step.placed) out.push_back(p.unit);
    return out;
}

TEST(SurvivalReleaseTest, PartsGoOutAtTheirSecondsInGenerationOrder) {
    std::vector<SE> units;
    for (int i = 0; i < 11; ++i) units.push_back(i % 2 ? SE::Knife : SE::Rifle);
    units[10] = SE::Tank;
    SurvivalRelease release(WaveOf(units));
    EXPECT_EQ(release.Parts(), (std::array<int, 3>{4, 4, 3}));

    const std::vector<SurvivalLocationView> locations{{0, false, {}}, {1, false, {}}};
    engine::Random rng(5);
    std::map<int, std::vector<SE>> bySecond;
    for (int second = 0; second <= 30; ++second) {
        SurvivalReleaseStep step = release.Step(second, locations, rng);
        EXPECT_EQ(step.uncounted, 0);
        if (!step.placed.empty()) bySecond[second] = Kinds(step);
        EXPECT_EQ(release.Done(), second >= 20) << second;
    }
    EXPECT_EQ(bySecond, (std::map<int, std::vector<SE>>{{1, {units.begin(), units.begin() + 4}},
                                                         {10, {units.begin() + 4, units.begin() + 8}},
                                                         {20, {units.begin() + 8, units.end()}}}));
}

TEST(SurvivalReleaseTest, UnitsGoOnlyToFreeLocationsThatTakeTheirKind) {
    SurvivalRelease release(WaveOf(std::vector<SE>(30, SE::Helicopter)));
    const std::vector<SurvivalLocationView> locations{
        {0, false, {SE::Helicopter}}, {1, true, {}}, {2, false, {}}, {3, false, {SE::Rifle}}};
    engine::Random rng(9);
    std::map<int, int> perLocation;
    for (int second : {1, 10, 20})
        for (const SurvivalPlacement& p : release.Step(second, locations, rng).placed) ++perLocation[p.locationId];
    // Only 2 and 3 take a helicopter and are free, and both are chosen.
    EXPECT_EQ(perLocation.size(), 2u);
    EXPECT_GT(perLocation[2], 0);
    EXPECT_GT(perLocation[3], 0);
    EXPECT_EQ(perLocation[2] + perLocation[3], 30);
}

// A location that takes the kind exists but is busy: the unit is kept, offered again at every
// step and placed as soon as one is free, ahead of the part due at that step. It was counted,
// so without this its wave could never complete.
TEST(SurvivalReleaseTest, UnitWithEveryLocationBusyWaitsForTheNextStep) {
    std::vector<SE> units{SE::Tank, SE::Rifle, SE::Rifle, SE::Knife, SE::Rifle, SE::Rifle, SE::Sniper, SE::Rifle,
                          SE::Rifle, SE::Rifle};
    SurvivalRelease release(WaveOf(units));
    engine::Random rng(1);
    // The only location for tanks is busy until second 10.
    auto arena = [](bool tankYardBusy) {
        return std::vector<SurvivalLocationView>{{0, false, {SE::Tank}}, {1, tankYardBusy, {}}};
    };

    SurvivalReleaseStep first = release.Step(1, arena(true), rng);
    EXPECT_EQ(Kinds(first), (std::vector<SE>{SE::Rifle, SE::Rifle}));
    EXPECT_EQ(release.Waiting(), std::vector<SE>{SE::Tank});
    for (int second = 2; second < 10; ++second) {
        EXPECT_TRUE(release.Step(second, arena(true), rng).placed.empty()) << second;
        EXPECT_EQ(release.Waiting(), std::vector<SE>{SE::Tank}) << second;
        EXPECT_FALSE(release.Done());
    }
    SurvivalReleaseStep second10 = release.Step(10, arena(false), rng);
    EXPECT_EQ(Kinds(second10), (std::vector<SE>{SE::Tank, SE::Knife, SE::Rifle, SE::Rifle}));
    EXPECT_EQ(second10.placed.front().locationId, 1);
    EXPECT_TRUE(release.Waiting().empty());

    // Every unit is placed once over the whole release, after its last part too.
    int placed = static_cast<int>(first.placed.size() + second10.placed.size());
    for (int second = 11; second <= 22; ++second) placed += static_cast<int>(release.Step(second, arena(true), rng).placed.size());
    EXPECT_EQ(placed, 10);
    EXPECT_TRUE(release.Done());
}

TEST(SurvivalReleaseTest, KindNoLocationTakesIsLeftOutAndNoLongerCounted) {
    struct Case {
        std::vector<SE> units;
        int uncounted;
    } cases[] = {
        {{SE::Rifle, SE::Tank, SE::Rifle}, 1},
        {{SE::Tank, SE::Bomber, SE::Tank}, 2},  // a bomber was never counted
        {{SE::Bomber, SE::Rifle, SE::Bomber}, 0},
    };
    const std::vector<SurvivalLocationView> locations{{0, false, {SE::Tank, SE::Bomber}}, {1, true, {SE::Tank, SE::Bomber}}};
    for (const Case& c : cases) {
        SurvivalRelease release(WaveOf(c.units));
        engine::Random rng(2);
        int uncounted = 0;
        for (int second = 0; second <= 20; ++second) uncounted += release.Step(second, locations, rng).uncounted;
        EXPECT_EQ(uncounted, c.uncounted);
        EXPECT_TRUE(release.Waiting().empty());
        EXPECT_TRUE(release.Done());
    }
}

}  // namespace
}  // namespace game
