#pragma once
// The built-in player of a closed survival arena. Like BotPlayer it plays only through the input
// system (the stick and the buttons through the scripted source, clicks on the screens) and looks
// only at what a person sees: the soldier, the enemies and the arena's floors and walls. It turns
// to the enemy it goes for (the nearest, soldiers on its own floor first), holds at shooting
// distance and backs off from ones that come too close, jumps out when they close in from both
// sides, jumps charging tracks (shots it answers with fire), drops off its floor's end to ones
// below and climbs onto the ledge that leads to ones above, shoots helicopters from beneath (or
// straight ahead when they fly at its height), throws grenades at tough ones and at three soldiers
// or more ahead within a throw, fires its active skill at tanks and bosses, and uses the med kit
// when low. It lets an enemy it has long failed to hurt be for a while, and waits out of reach for
// one still walking out of its gate (which takes no harm yet). With no enemy alive (the countdown
// to a wave) it walks to the middle of the arena along its floor. When no enemy is near it walks
// over the pickups on its floor: the special guns, and the health packs while hurt (those first).
// It presses the survival support items on their screen as a person does: the bomb strike on a
// crowd once hurt, the heal when low once the med kits are gone, grenades when it holds none (the
// later uses while the gems or coins pay for them). The wave's booster it leaves: with it the waves
// cleared fell.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class BaseUnit;

class ArenaBotPlayer : public engine::Component {
public:
    static constexpr float kSameFloor = 1.0f;  // enemies this much higher or lower stand on its floor
    static constexpr float kHoldRange = 9.0f;  // closer than this it stands and shoots
    static constexpr float kTooClose = 2.0f;   // closer than this it steps back
    static constexpr float kJumpOver = 2.5f;   // cornered, it jumps over soldiers this close
    static constexpr float kArmouredHold = 8.0f, kArmouredTooClose = 4.5f;  // tanks are fought from afar
    static constexpr float kArmouredHp = 250;                               // enemies this tough get grenades
    static constexpr float kBossHp = 600;                                   // and these the active skill too
    static constexpr float kGrenadeMin = 2.0f, kGrenadeMax = 6.5f;
    static constexpr int kGrenadeCrowd = 3;      // soldiers this many within grenade range ahead get one too
    static constexpr float kOtherFloor = 4.0f;   // how much further an enemy on another floor counts
    static constexpr float kKeepTarget = 4.0f;   // how much nearer another enemy must be to be gone for instead
    static constexpr float kCrowded = 2.6f;      // enemies this close on both sides: it jumps out
    static constexpr float kRamSeen = 1.8f;      // charging tracks this close are jumped
    static constexpr float kClimbHigh = 3.3f;    // ledges up to this far above its feet are jumped onto
    static constexpr float kClimbRunUp = 1.6f;   // it jumps from this far off a ledge's end...
    static constexpr float kClimbBackUp = 2.2f;  // ...after going out this far to run at it
    static constexpr float kLedgeScan = 24.0f;   // how far to either side it looks for a ledge
    static constexpr float kEdgeSearch = 16.0f;  // how far along its floor it looks for the way down
    static constexpr float kAirLevel = 1.6f;     // a helicopter lower than this is shot at straight ahead
    static constexpr float kAirWalk = 0.6f, kUnderAir = 0.4f;  // closing in on a helicopter, beneath it
    static constexpr float kHealBelow = 0.35f;                 // the med kit is used below this share of health
    static constexpr float kOnScreenMargin = 0.5f;
    static constexpr float kMiddleNear = 1.0f;   // this close to the middle it waits there
    static constexpr float kPickupReach = 9.0f;  // pickups this far along its floor are walked to
    static constexpr float kPickupSafe = 3.0f;   // while no enemy on the ground is this close to it or to them
    static constexpr float kPickupHurt = 0.7f;   // health packs are taken below this share of health
    static constexpr int kBombCrowd = 5;         // enemies on the screen the bomb strike is called on
    static constexpr float kBombHurt = 0.6f;     // once it is down to this share of health
    static constexpr int kBombNearCrowd = 3;     // or this many near it (within kBombNear) while it is low
    static constexpr float kBombNear = 5.0f;
    static constexpr int kSupportFrames = 30;    // frames between presses on the support screen
    static constexpr int kStuckFrames = 20;      // frames pushing without moving before it jumps
    static constexpr int kJumpFrames = 12;       // frames after a jump before the next decision to jump
    static constexpr int kCorneredFrames = 120;  // how long it stands when it cannot back off
    static constexpr int kUnhurtFrames = 600;    // an enemy it has not hurt in this long is let be as long

    bool fireContinuously = true;
    // The start button of the survival guide, clicked (once it shows) while the soldier is not in.
    std::string guideStartPath;

    void Update() override;
    std::string_view TypeName() const override { return "ArenaBotPlayer"; }

    // A click on the start button of the survival guide at `buttonPath` (e.g.
    // "SurvivalGuide/Popup/BtnStart") in any canvas of the active scene: false, and no click,
    // while it is not shown or another click is on its way.
    static bool StartFromGuide(std::string_view buttonPath);

private:
    struct Foe {
        engine::Vector2 offset;  // from the soldier's feet
        const BaseUnit* unit = nullptr;
        bool armoured = false, boss = false, air = false;
        bool unharmed = false;  // walking out of its gate, it takes no harm yet
    };
    struct Ledge {
        float left = 0, right = 0, top = 0;
    };
    // The enemy it goes for: the nearest soldier or vehicle on its floor, else the nearest one
    // anywhere; a helicopter when nothing on the ground is near.
    std::optional<Foe> Choose(engine::Vector2 feet) const;
    // Enemies on its floor within kCrowded on the left and on the right.
    void CountCrowd(engine::Vector2 feet, int& left, int& right) const;
    // The ledge within kClimbHigh above its feet that leads toward a spot above it.
    std::optional<Ledge> LedgeToward(engine::Vector2 feet, engine::Vector2 spot) const;
    float ClimbStep(engine::Vector2 feet, const Ledge& ledge, bool& jump);
    // The stick's push (and `dir`) that brings it beneath an enemy overhead at `offset`.
    static float UnderAir(engine::Vector2 offset, float& dir);
    // The x of the pickup it walks to, when one is worth it and safe to reach.
    std::optional<float> PickupX(engine::Vector2 feet, const BaseUnit& soldier) const;
    // Ground enemies on its floor within grenade range ahead toward `dir`.
    static int GroundEnemiesAhead(engine::Vector2 feet, float dir);
    // Ground enemies within `reach` of `at` on the floor at `feet`'s height.
    static int GroundEnemiesNear(engine::Vector2 feet, float at, float reach);
    // The support items pressed this frame (at most one press every kSupportFrames).
    void UseSupport(const BaseUnit& soldier, bool waveOn, engine::Vector2 feet);
    // The middle of the arena's margins, seen as the screen's limits; none without an arena.
    static std::optional<float> MiddleX();

    // The enemy it goes for and its health when it last changed; the ones let be, and how long.
    const BaseUnit* chasing_ = nullptr;
    float chasingHp_ = 0;
    int chasingFrames_ = 0;
    struct LetBe {
        const BaseUnit* unit;
        int frames;
    };
    std::vector<LetBe> letBe_;
    int jumpWait_ = 0;
    int supportWait_ = 0;
    int stuckFrames_ = 0;
    int cornered_ = 0;
    float lastX_ = -1e9f;
    float lastDir_ = 1;
    bool runningUp_ = false;
    bool backingOff_ = false;
};

}  // namespace game
