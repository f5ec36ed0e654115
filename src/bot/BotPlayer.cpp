#include "bot/BotPlayer.h"

#include "bot/BotSenses.h"
#include "bot/ScreenClicks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/UiCanvas.h"
#include "foundation/EnumTraits.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/hud/UIController.h"
#include "level/Map.h"
#include "level/Zone.h"
#include "level/objects/Elevator.h"
#include "profile/records/PlayerRecords.h"
#include "soldier/Devaz_0.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"

namespace game {

bool BotPlayer::StartFromBoosters() {
    UIController* ui = UIController::Current();
    if (ui == nullptr || ui->canvas() == nullptr || !ui->hudSelectBooster.IsShown()) return false;
    // Every booster it owns goes along (the grenade booster is not chosen here); one it has run
    // out of, still marked from an earlier stage, is unmarked.
    auto& records = PlayerRecords::Instance();
    for (BoosterType t : {BoosterType::Hp, BoosterType::Damage, BoosterType::CoinMagnet, BoosterType::Speed,
                          BoosterType::Critical}) {
        const auto& sel = records.selectingBoosters;
        const bool marked = std::find(sel.begin(), sel.end(), t) != sel.end();
        const bool owned = records.playerBoosters.GetQuantityHave(t) > 0;
        if (marked != owned)
            ScreenClicks::Click(*ui->canvas(), "SelectBooster/Popup/Boosters/" + std::string(EnumName(t)) + "/BtnSelect");
    }
    return ScreenClicks::Click(*ui->canvas(), "SelectBooster/Popup/BtnStart");
}

bool BotPlayer::ReviveByGem() {
    UIController* ui = UIController::Current();
    if (ui == nullptr || ui->canvas() == nullptr || !ui->hudSaveMe.IsShown()) return false;
    // The gem button is off when the gems do not reach the price: then the offer runs out.
    return ScreenClicks::Click(*ui->canvas(), "SaveMe/Popup/BtnReviveByGem");
}

bool BotPlayer::WallAhead(engine::Vector2 feet, float dir) const {
    return BotSenses::WallAhead(feet, dir, kLookAhead);
}

std::optional<float> BotPlayer::EdgeToward(engine::Vector2 feet, float dir) {
    return BotSenses::EdgeToward(feet, dir, kEdgeSearch);
}

bool BotPlayer::GapAhead(engine::Vector2 feet, float dir) const {
    return BotSenses::GapAhead(feet, dir, kGapAhead, 2.5f);
}

bool BotPlayer::BeyondShutWall(engine::Vector2 from, engine::Vector2 at) const {
    return shutWallX_ && (at.x - *shutWallX_) * (from.x - *shutWallX_) < 0;
}

std::optional<BotPlayer::Sighting> BotPlayer::NearestEnemy(engine::Vector2 from, bool anywhere) const {
    GameController* gc = GameController::Current();
    if (gc == nullptr) return std::nullopt;
    std::optional<Sighting> best;
    gc->ForEachUnit([&](BaseUnit& u) {
        if (!BotSenses::IsLiveEnemy(u)) return;
        engine::Vector2 d = u.transform().position() - from;
        if (anywhere && BeyondShutWall(from, u.transform().position())) return;
        // Ones up on ledges are passed by: shots from below end in the ledge.
        if ((!anywhere && std::abs(d.x) > kSightX) || d.y > kAirAbove || d.y < -kSightY) return;
        if (!best || std::abs(d.x) < std::abs(best->offset.x))
            best = Sighting{d, u.stats.maxHp >= kArmouredHp, u.stats.maxHp >= kBossHp, &u};
    });
    return best;
}

std::optional<engine::Vector2> BotPlayer::NearestAir(engine::Vector2 from, bool anywhere) const {
    GameController* gc = GameController::Current();
    if (gc == nullptr) return std::nullopt;
    std::optional<engine::Vector2> best;
    gc->ForEachUnit([&](BaseUnit& u) {
        if (!BotSenses::IsLiveEnemy(u)) return;
        engine::Vector2 d = u.transform().position() - from;
        if (anywhere && BeyondShutWall(from, u.transform().position())) return;
        if (d.y <= kAirAbove || d.y > kAirSight || (!anywhere && std::abs(d.x) > kSightX)) return;
        // One on a ledge right overhead cannot be shot through the ledge (one far off, gone back
        // for, is walked to all the same).
        engine::Vector2 gun = from + engine::Vector2{0, 1.2f};
        if (std::abs(d.x) <= kSightX &&
            engine::Physics2D::Linecast(gun, u.transform().position() + engine::Vector2{0, 0.3f}, BotSenses::SolidMask()))
            return;
        // From beneath it fires straight up: a ledge overhead ends those shots too.
        if (std::abs(d.x) < kUnderAir && engine::Physics2D::Raycast(gun, {0, 1}, std::max(0.0f, d.y - 1.2f), BotSenses::SolidMask()))
            return;
        if (!best || std::abs(d.x) < std::abs(best->x)) best = d;
    });
    return best;
}

bool BotPlayer::ShotIncoming(engine::Vector2 feet) const {
    std::array<engine::Collider2D*, 8> shots{};
    int n = engine::Physics2D::OverlapBoxAll(feet + engine::Vector2{0, 0.8f}, {2 * kDodgeAhead, 1.2f}, 0,
                                             engine::Layers::Mask(StaticValue::LAYER_BULLET_ENEMY()), shots.data(),
                                             static_cast<int>(shots.size()));
    for (int i = 0; i < n; ++i) {
        engine::Rigidbody2D* body = shots[static_cast<size_t>(i)]->attachedRigidbody();
        engine::Vector2 at = shots[static_cast<size_t>(i)]->transform().position();
        // Only shots flying at it: one flying away, or past, is no threat.
        float vx = body != nullptr ? body->velocity().x : 0;
        if (vx == 0 || (at.x - feet.x) * vx < 0) return true;
    }
    return false;
}

bool BotPlayer::RamComing(engine::Vector2 feet) const {
    return BotSenses::RamComing(feet, kRamSeen);
}

bool BotPlayer::ArmouredAhead(engine::Vector2 feet, float dir) const {
    GameController* gc = GameController::Current();
    if (gc == nullptr) return false;
    bool found = false;
    gc->ForEachUnit([&](BaseUnit& u) {
        if (found || !BotSenses::IsLiveEnemy(u) || u.stats.maxHp < kArmouredHp) return;
        engine::Vector2 d = u.transform().position() - feet;
        float ahead = d.x * dir;
        found = ahead > kGrenadeMin && ahead < kGrenadeMax && std::abs(d.y) < 2.0f;
    });
    return found;
}

bool BotPlayer::OnScreen(const BaseUnit& unit) {
    auto edges = CombatServices::Current().Edges();
    if (!edges) return true;
    // Its body (what shots hit), not its centre: a long tank is in reach while its front shows.
    std::vector<engine::Collider2D*> colliders;
    unit.gameObject()->GetComponentsInChildren(colliders);
    float left = unit.transform().position().x, right = left;
    for (const engine::Collider2D* c : colliders) {
        if (!c->enabled() || c->gameObject()->layer() != StaticValue::LAYER_BODY_ENEMY()) continue;
        engine::Bounds2D b = c->bounds();
        left = std::min(left, b.min.x);
        right = std::max(right, b.max.x);
    }
    return right > edges->left + kOnScreenMargin && left < edges->right - kOnScreenMargin;
}

std::optional<BotPlayer::Ledge> BotPlayer::LedgeToClimb(engine::Vector2 feet, bool anywhere) const {
    GameController* gc = GameController::Current();
    if (gc == nullptr) return std::nullopt;
    std::optional<Ledge> best;
    float bestDx = 1e9f;
    gc->ForEachUnit([&](BaseUnit& u) {
        if (!BotSenses::IsLiveEnemy(u)) return;
        engine::Vector2 at = u.transform().position();
        engine::Vector2 d = at - feet;
        if (anywhere && BeyondShutWall(feet, at)) return;
        if (d.y <= kAirAbove || (!anywhere && std::abs(d.x) > kSightX) || std::abs(d.x) >= bestDx) return;
        // What it stands on, by its feet or the edge of its sole: the ledge to get up to.
        engine::RaycastHit2D under;
        for (float side : {0.0f, -0.45f, 0.45f}) {
            if (!under) under = engine::Physics2D::Raycast(at + engine::Vector2{side, 0.3f}, {0, -1}, 0.8f, BotSenses::SolidMask());
        }
        if (!under) return;
        engine::Bounds2D b = under.collider->bounds();
        if (b.max.y - feet.y > kClimbHigh || b.max.y - feet.y <= kAirAbove) return;
        bestDx = std::abs(d.x);
        best = Ledge{b.min.x, b.max.x, b.max.y};
    });
    return best;
}

float BotPlayer::ClimbStep(engine::Vector2 feet, const Ledge& ledge, bool& jump) {
    jump = false;
    // From the nearer end: out past it (side = the way out), then back at it with a jump.
    const float side = feet.x < (ledge.left + ledge.right) / 2 ? -1.0f : 1.0f;
    const float end = side < 0 ? ledge.left : ledge.right;
    const float out = (feet.x - end) * side;  // how far outside the end it stands
    // A wall, or the screen's edge, ends the way out before the run-up's length: it runs from there.
    if (out >= kClimbBackUp || WallAhead(feet, side) || stuckFrames_ > kStuckFrames / 2) runningUp_ = true;
    if (!runningUp_) return side;
    if (out <= kClimbRunUp) {
        // Past the take-off point without a jump (under the ledge already): out again.
        runningUp_ = false;
        if (out < 0.5f) return side;
        jump = true;
    }
    return -side;
}

void BotPlayer::Update() {
    namespace N = engine::InputNames;
    engine::ScriptedInput& in = engine::Input::Scripted();
    GameController* gc = GameController::Current();
    auto* soldier = gc != nullptr ? dynamic_cast<BaseUnit*>(gc->Player()) : nullptr;
    if (soldier == nullptr || soldier->isDead) {
        in.SetAxis(N::kHorizontal, 0);
        in.SetButton(N::kFire, false);
        // Before the soldier is in: the booster choice, as the player makes it; once down, the
        // revive offer. A click is made over the next frames: none is asked for again before.
        if (ScreenClicks::Pending()) return;
        if (soldier == nullptr)
            StartFromBoosters();
        else
            ReviveByGem();
        return;
    }
    engine::Vector2 feet = soldier->transform().position();
    // No way on for a while, the way ahead held shut (the screen stops scrolling there): it goes
    // back for the enemies it left behind. With the way open it never turns back for stragglers.
    Map* map = gc->CampaignMap();
    Zone* zone = map != nullptr ? map->GetCurrentZone() : nullptr;
    const bool heldShut = zone != nullptr && zone->IsWallEndShown();
    // Going back, the ones beyond the shut wall (the next zone's, seen through it) are not what
    // holds it shut.
    engine::GameObject* wall = heldShut ? zone->wallEnd.Get() : nullptr;
    shutWallX_ = wall != nullptr ? std::optional<float>(wall->transform().position().x) : std::nullopt;
    if (feet.x > furthestX_ + 0.5f || !heldShut) {
        furthestX_ = feet.x;
        framesSinceProgress_ = 0;
    } else {
        ++framesSinceProgress_;
    }
    // With the way open, no way on for long: something it cannot see from here holds it (one
    // on a ledge it cannot shoot, one off the screen). It goes looking too.
    if (feet.x > lostFurthestX_ + 0.5f) {
        lostFurthestX_ = feet.x;
        framesLost_ = 0;
    } else {
        ++framesLost_;
    }
    const bool searching = heldShut ? framesSinceProgress_ > kSearchFrames : framesLost_ > kLostFrames;
    float dir = 1, move = 1;
    bool seenArmoured = false;
    bool below = false;  // the enemy it goes for is on a floor below: it drops off edges to it
    bool groundTarget = false;
    // In the air it keeps the way it jumped: turning there drops it short of the far side.
    // Standing on a tank counts as standing: from there it turns and fights like anywhere else.
    const int standMask = BotSenses::SolidMask() | engine::Layers::Mask(StaticValue::LAYER_FOOT_ENEMY()) |
                          engine::Layers::Mask(StaticValue::LAYER_VEHICLE_ENEMY());
    engine::RaycastHit2D under = engine::Physics2D::Raycast(feet + engine::Vector2{0, 0.2f}, {0, -1}, 0.5f, standMask);
    engine::GameObject* floor = under ? under.collider->gameObject() : nullptr;
    const bool grounded = floor != nullptr;
    const bool onEnemy = grounded && (floor->layer() == StaticValue::LAYER_FOOT_ENEMY() ||
                                      floor->layer() == StaticValue::LAYER_VEHICLE_ENEMY());
    // In a lift that has not arrived yet it stands still and lets it carry it.
    Elevator* lift = floor != nullptr && floor->parent() != nullptr ? floor->parent()->GetComponent<Elevator>() : nullptr;
    if (lift != nullptr && lift->enabled() && lift->cabin() == floor) {
        in.SetAxis(N::kHorizontal, 0);
        in.SetAxis(N::kVertical, 0);
        in.SetButton(N::kFire, fireContinuously);
        stuckFrames_ = 0;
        return;
    }
    // Wedged off the ground (between a wall and a tank, on nothing it can stand on), it neither
    // falls nor jumps: after a second of that it pushes the other way.
    if (!grounded && (feet - lastAirFeet_).Magnitude() < 0.01f)
        ++airStuckFrames_;
    else
        airStuckFrames_ = 0;
    lastAirFeet_ = feet;
    if (airStuckFrames_ > kWedgedFrames) {
        airStuckFrames_ = 0;
        lastDir_ = -lastDir_;
    }
    if (!grounded || jumpWait_ > 0) {
        dir = lastDir_;
    } else if (onEnemy) {
        // Up on a tank it is in the tank's face: it gets off on the nearer side.
        engine::Vector2 c = under.collider->transform().position();
        dir = feet.x >= c.x ? 1.0f : -1.0f;
        if (WallAhead(feet, dir)) dir = -dir;  // pinned against a wall: off the far side
    } else if (auto seen = NearestEnemy(feet, searching)) {
        groundTarget = true;
        const engine::Vector2* enemy = &seen->offset;
        seenArmoured = seen->armoured;
        dir = enemy->x < -0.3f ? -1.0f : 1.0f;
        // Facing follows the stick only while it steers: once turned, standing keeps the aim.
        const bool facing = soldier->IsFacingRight() == (dir > 0);
        // Standing is for a clear shot; behind a wall it goes on (and over it).
        const bool clear = !engine::Physics2D::Raycast(feet + engine::Vector2{0, 0.9f}, {dir, 0},
                                                       std::abs(enemy->x), BotSenses::SolidMask());
        // Too close (or underfoot) the shots pass over it: it steps back to shooting distance.
        // A tank's shell needs room to be seen and jumped, so a tank on its level and in the clear
        // is fought from further off (from a ledge above, or behind a wall, it is gone for like
        // any enemy). Once backing off from a tank it keeps going until it has room, rather than
        // turning back at the first step and never firing; with a wall at its back it stands.
        const float dx = std::abs(enemy->x);
        const bool tank = seen->armoured && std::abs(enemy->y) < kSameLevel && clear;
        const float tooClose = tank ? kArmouredTooClose : kTooClose;
        const float hold = tank ? kArmouredHold : kHoldRange;
        if (tank && dx < tooClose && !seen->boss) backingOff_ = true;
        if (!tank || dx > kArmouredTooClose + kBackOffMargin || cornered_ > 0) backingOff_ = false;
        // One on the floor below (or lower and close: its shots pass over it) is reached by
        // walking off an end of the floor it stands on. A far one is walked at: the floor's end
        // comes on the way. A near one is reached by the way it was going when that way ends
        // in a drop (turning toward it each time it passes overhead gets nowhere), else by the
        // end on its side, else by the other; with no end in sight it goes at it, and keeps
        // the way it was going once close.
        below = enemy->y < -kBelowLevel || (enemy->y < -kSameLevel && dx < kHoldRange);
        if (below) {
            const float toward = enemy->x < 0 ? -1.0f : 1.0f;
            if (dx > kHoldRange)
                dir = toward;
            else if (EdgeToward(feet, lastDir_))
                dir = lastDir_;
            else if (EdgeToward(feet, toward))
                dir = toward;
            else if (EdgeToward(feet, -toward))
                dir = -toward;
            else
                dir = dx > kUnderfoot ? toward : lastDir_;
        } else if ((dx < tooClose || backingOff_) && cornered_ == 0) {
            dir = enemy->x < 0 ? 1.0f : -1.0f;
            // A wall at its back: backing off ends there, and it stands and fights.
            if (backingOff_ && WallAhead(feet, dir)) {
                backingOff_ = false;
                cornered_ = kCorneredFrames;
                dir = -dir;
                if (facing) move = 0;
            }
        } else if (dx < tooClose && facing)
            move = 0;
        else if (dx < hold && facing && clear && std::abs(enemy->y) < kSameLevel && OnScreen(*seen->unit))
            move = 0;
    }
    // Nothing on the ground to fight: one overhead is shot at, up and forward on the way to
    // it, straight up from beneath.
    float vertical = 0;
    bool climbJump = false, climbing = false;
    if (grounded && jumpWait_ == 0 && !NearestEnemy(feet, false)) {
        // Looking for the ones that hold it, one on a ledge it cannot shoot through is gone up
        // to (from below, shots at it end in the ledge or pass it by).
        std::optional<Ledge> ledge;
        if (searching && !groundTarget) ledge = LedgeToClimb(feet, true);
        // One out of sight overhead does not call it away from one on the ground it goes for.
        auto air = NearestAir(feet, searching);
        if (air && groundTarget && std::abs(air->x) > kSightX) air.reset();
        if (ledge) {
            dir = ClimbStep(feet, *ledge, climbJump);
            climbing = true;
        } else if (air) {
            dir = air->x < 0 ? -1.0f : 1.0f;
            vertical = 1;
            if (std::abs(air->x) < kUnderAir) move = 0;
            else move = kAirWalk;
        }
    }
    if (!climbing) runningUp_ = false;
    lastDir_ = dir;
    in.SetAxis(N::kHorizontal, dir * move);
    in.SetAxis(N::kVertical, vertical);
    in.SetButton(N::kFire, fireContinuously);
    // The med kit when it runs low (nothing happens without one), grenades and the active skill
    // (the bomb strike, the shield or rage, once it has learnt one and it is ready) at tanks and
    // bosses.
    if (soldier->stats.maxHp > 0 && soldier->stats.hp < kHealBelow * soldier->stats.maxHp) in.Tap(N::kHpBooster);
    if (grounded && soldier->IsFacingRight() == (dir > 0) && ArmouredAhead(feet, dir)) {
        in.Tap(N::kGrenade);
        if (auto* skilled = dynamic_cast<const Devaz_0*>(soldier); skilled != nullptr && skilled->ActiveSkillReady())
            in.Tap(N::kSkill);
    }
    if (climbJump) {
        in.Tap(N::kJump);
        jumpWait_ = 12;
        stuckFrames_ = 0;
        return;
    }
    // A shot coming at it is jumped.
    if (grounded && jumpWait_ == 0 && (ShotIncoming(feet) || RamComing(feet))) {
        in.Tap(N::kJump);
        jumpWait_ = 12;
        return;
    }
    if (move == 0) {
        stuckFrames_ = 0;
        return;
    }

    if (std::abs(feet.x - lastX_) > 0.01f) {
        stuckFrames_ = 0;
        lastX_ = feet.x;
    } else {
        ++stuckFrames_;
    }
    if (jumpWait_ > 0) {
        --jumpWait_;
        return;
    }
    if (cornered_ > 0) --cornered_;
    if (stuckFrames_ > kStuckFrames && seenArmoured) cornered_ = kCorneredFrames;
    if (WallAhead(feet, dir) || (GapAhead(feet, dir) && !below) || stuckFrames_ > kStuckFrames) {
        in.Tap(N::kJump);
        jumpWait_ = 12;
        stuckFrames_ = 0;
    }
}

}  // namespace game
