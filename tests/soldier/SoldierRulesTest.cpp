// The soldier's plain rules: stick thresholds and aim, states, fire gate, immortality sources
// and kill combos.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "soldier/FireGate.h"
#include "soldier/ImmortalSources.h"
#include "soldier/KillCombo.h"
#include "soldier/StickRules.h"

namespace game {
namespace {

struct StickCase {
    float h, v;
    bool steering, up, down;
    FacingChange facing;
};

TEST(StickRules, ThresholdsAndSteepness) {
    const StickCase cases[] = {
        {0.25f, 0, false, false, false, FacingChange::Keep},  // exactly the threshold: nothing
        {0.26f, 0, true, false, false, FacingChange::Right},  // just past it: steers and turns
        {-0.26f, 0, true, false, false, FacingChange::Left},
        {0, 0.25f, false, false, false, FacingChange::Keep},  // vertical threshold is strict too
        {0, 0.26f, false, true, false, FacingChange::Keep},   // h = 0: steep enough for any v
        {0, -0.3f, false, false, true, FacingChange::Keep},
        {1, 0.5f, true, false, false, FacingChange::Right},  // |v/h| = 0.5 is not above 0.5
        {1, 0.51f, true, true, false, FacingChange::Right},
        {-0.6f, -0.9f, true, false, true, FacingChange::Left},   // diagonal down-left
        {0.9f, -0.3f, true, false, false, FacingChange::Right},  // mostly sideways: runs, no crouch
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "h=" << c.h << " v=" << c.v);
        StickReading r = StickRules::Read(c.h, c.v);
        EXPECT_EQ(r.steering, c.steering);
        EXPECT_EQ(r.up, c.up);
        EXPECT_EQ(r.down, c.down);
        EXPECT_EQ(StickRules::Facing(c.h), c.facing);
    }
}

struct DecideCase {
    float h, v;
    bool grounded, melee;
    PlayerState state;
    bool lookUp, lookDown, stop;
};

TEST(StickRules, StateTransitionsAndLooking) {
    const DecideCase cases[] = {
        {0, 0, true, false, PlayerState::Idle, false, false, true},
        {1, 0, true, false, PlayerState::Move, false, false, true},
        {0, 0, false, false, PlayerState::Jump, false, false, true},
        {0, -1, true, false, PlayerState::Crouch, false, false, true},  // crouching stops looking
        {0, -1, false, false, PlayerState::Jump, false, true, false},   // in the air: look down
        {0, 1, true, false, PlayerState::Idle, true, false, false},     // look up standing
        {1, 1, true, false, PlayerState::Move, true, false, false},     // look up running
        {0, 1, false, false, PlayerState::Jump, true, false, false},
        {0, 1, true, true, PlayerState::Idle, false, false, false},  // melee in hand: no look up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "h=" << c.h << " v=" << c.v << " grounded=" << c.grounded);
        StickDecision d = StickRules::Decide(StickRules::Read(c.h, c.v), c.grounded, c.melee);
        EXPECT_EQ(d.state, c.state);
        EXPECT_EQ(d.lookUp, c.lookUp);
        EXPECT_EQ(d.lookDown, c.lookDown);
        EXPECT_EQ(d.stopLooking, c.stop);
    }
}

TEST(FireGate, AttackRateIsStrictAndZeroRateNeverFires) {
    EXPECT_TRUE(FireGate::IsReady(0.0, -1.0, 0.1f));  // first shot
    EXPECT_FALSE(FireGate::IsReady(1.1, 1.0, 0.25f));
    EXPECT_FALSE(FireGate::IsReady(1.25, 1.0, 0.25f));  // exactly the rate: not yet
    EXPECT_TRUE(FireGate::IsReady(1.26, 1.0, 0.25f));
    EXPECT_FALSE(FireGate::IsReady(100.0, -1.0, std::numeric_limits<float>::infinity()));
}

TEST(FireGate, CrossBurstNeedsFireAFastGunInHand) {
    EXPECT_TRUE(FireGate::ShouldCrossBurst(true, true, 0.2f));
    EXPECT_TRUE(FireGate::ShouldCrossBurst(true, true, 0.1f));
    EXPECT_FALSE(FireGate::ShouldCrossBurst(true, true, 0.21f));
    EXPECT_FALSE(FireGate::ShouldCrossBurst(false, true, 0.1f));
    EXPECT_FALSE(FireGate::ShouldCrossBurst(true, false, 0.1f));  // melee in hand
}

TEST(ImmortalSources, HoldsWhileAnySourceDoes) {
    ImmortalSources s;
    EXPECT_FALSE(s.Any());
    s.Hold(ImmortalSource::StageWon);
    s.Hold(ImmortalSource::Revive);
    s.Release(ImmortalSource::Revive);  // the revive blink ends after the stage was won
    EXPECT_TRUE(s.Any());
    EXPECT_TRUE(s.Holds(ImmortalSource::StageWon));
    s.Hold(ImmortalSource::Shield);
    s.Hold(ImmortalSource::Shield);
    s.Release(ImmortalSource::Shield);
    EXPECT_TRUE(s.Holds(ImmortalSource::Shield));  // two shields, one ended
    s.Release(ImmortalSource::Revive);             // releasing what is not held changes nothing
    s.ReleaseAll(ImmortalSource::Shield);
    s.Release(ImmortalSource::StageWon);
    EXPECT_FALSE(s.Any());
    s.Hold(ImmortalSource::Skill);
    s.Clear();
    EXPECT_FALSE(s.Any());
}

TEST(KillCombo, CountsKillsButBossesAndSpecialGunRuns) {
    KillCombo k;
    KillOutcome a = k.OnKill(false, WeaponType::SpecialGun);
    EXPECT_TRUE(a.counted);
    EXPECT_EQ(a.combo, 1);
    EXPECT_TRUE(a.bySpecialGun);
    EXPECT_EQ(a.specialCombo, 1);
    EXPECT_EQ(k.OnKill(false, WeaponType::SpecialGun).specialCombo, 2);

    KillOutcome boss = k.OnKill(true, WeaponType::SpecialGun);  // a final boss: not counted
    EXPECT_FALSE(boss.counted);
    EXPECT_EQ(k.countComboKill, 2);
    EXPECT_EQ(k.countComboKillBySpecialGun, 2);

    KillOutcome knife = k.OnKill(false, WeaponType::MeleeWeapon);
    EXPECT_EQ(knife.combo, 3);
    EXPECT_TRUE(knife.byMelee);
    EXPECT_FALSE(knife.bySpecialGun);
    EXPECT_EQ(k.countComboKillBySpecialGun, 0);  // another weapon breaks the special run
    EXPECT_TRUE(k.OnKill(false, WeaponType::Grenade).byGrenade);
    EXPECT_EQ(k.OnKill(false, WeaponType::None).combo, 5);  // plain damage still counts

    k.Reset();
    EXPECT_EQ(k.OnKill(false, WeaponType::NormalGun).combo, 1);
}

}  // namespace
}  // namespace game
