#include "bot/ArenaBotPlayer.h"

#include "bot/BotSenses.h"
#include "bot/ScreenClicks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "enemies/BaseItemDrop.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/GameEnums.h"
#include "foundation/StaticValue.h"
#include "gameplay/GameController.h"
#include "gameplay/hud/UIController.h"
#include "gameplay/support/HudSupport.h"
#include "level/CameraFollow.h"
#include "soldier/Devaz_0.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"

namespace game {

namespace {

// Some of the unit inside the screen, where shots still fly (true without a camera).
bool ArenaOnScreen(const BaseUnit& unit, float margin) {
    auto edges = CombatServices::Current().Edges();
    if (!edges) return true;
    const float x = unit.transform().position().x;
    return x > edges->left + margin && x < edges->right - margin;
}

bool IsAircraft(const BaseUnit& u) {
    return u.id == static_cast<int>(SurvivalEnemy::Helicopter) || u.id == static_cast<int>(SurvivalEnemy::Bomber);
}

// A press on the widget at `path` when it shows and can be pressed; quiet otherwise.
bool ArenaPress(std::string_view path) {
    engine::ui::UiCanvas* canvas = nullptr;
    if (ScreenClicks::Pending() || ScreenClicks::FindShown(path, &canvas) == nullptr) return false;
    if (!ScreenClicks::Target(*canvas, path)) return false;
    engine::Log::Info("Built-in player: press " + std::string(path));
    return ScreenClicks::Click(*canvas, path);
}

}  // namespace

bool ArenaBotPlayer::StartFromGuide(std::string_view buttonPath) {
    if (ScreenClicks::Pending() || !ScreenClicks::Shown(buttonPath)) return false;
    return ScreenClicks::ClickShown(buttonPath);
}

std::optional<float> ArenaBotPlayer::MiddleX() {
    const CameraFollow* cam = CameraFollow::Current();
    if (cam == nullptr || cam->marginLeft < -1e5f || cam->marginRight > 1e5f) return std::nullopt;
    return (cam->marginLeft + cam->marginRight) / 2;
}

std::optional<ArenaBotPlayer::Foe> ArenaBotPlayer::Choose(engine::Vector2 feet) const {
    GameController* gc = GameController::Current();
    if (gc == nullptr) return std::nullopt;
    std::optional<Foe> best;
    float bestCost = 1e9f;
    gc->ForEachUnit([&](BaseUnit& u) {
        // Bombers fly over and away; they hold no wave.
        if (!BotSenses::IsLiveEnemy(u) || u.id == static_cast<int>(SurvivalEnemy::Bomber)) return;
        // One it has gone for long without hurting waits while it deals with the others.
        if (std::any_of(letBe_.begin(), letBe_.end(), [&u](const LetBe& l) { return l.unit == &u; })) return;
        const engine::Vector2 d = u.transform().position() - feet;
        const bool air = IsAircraft(u);
        // On its own floor it is a walk and a shot away; a floor up or down costs a climb or a drop.
        float cost = std::abs(d.x);
        // One still walking out of its gate takes no harm yet: the others come first.
        if (u.isImmortal) cost += 20;
        if (air)
            cost -= 4;
        else if (std::abs(d.y) >= kSameFloor)
            cost += kOtherFloor + 2 * std::abs(d.y);
        // The one it is going for keeps its turn against ones hardly nearer.
        if (&u == chasing_) cost -= kKeepTarget;
        if (cost < bestCost) {
            bestCost = cost;
            best = Foe{d, &u, u.stats.maxHp >= kArmouredHp, u.stats.maxHp >= kBossHp, air, u.isImmortal};
        }
    });
    return best;
}

void ArenaBotPlayer::CountCrowd(engine::Vector2 feet, int& left, int& right) const {
    left = right = 0;
    GameController* gc = GameController::Current();
    if (gc == nullptr) return;
    gc->ForEachUnit([&](BaseUnit& u) {
        if (!BotSenses::IsLiveEnemy(u) || IsAircraft(u)) return;
        const engine::Vector2 d = u.transform().position() - feet;
        if (std::abs(d.y) >= kSameFloor || std::abs(d.x) > kCrowded) return;
        (d.x < 0 ? left : right) += 1;
    });
}

std::optional<ArenaBotPlayer::Ledge> ArenaBotPlayer::LedgeToward(engine::Vector2 feet, engine::Vector2 spot) const {
    std::optional<Ledge> best;
    float bestCost = 1e9f;
    for (float off = -kLedgeScan; off <= kLedgeScan; off += 0.5f) {
        const engine::Vector2 from{feet.x + off, feet.y + kClimbHigh + 0.2f};
        engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, {0, -1}, kClimbHigh - 0.6f, BotSenses::SolidMask());
        if (!hit) continue;
        const engine::Bounds2D b = hit.collider->bounds();
        const float rise = b.max.y - feet.y;
        // A surface it can stand on: its top, neither its own floor nor out of reach, with room above.
        if (rise <= 0.8f || rise > kClimbHigh || std::abs(hit.point.y - b.max.y) > 0.1f) continue;
        // The ledge closest to the spot, in height first, then along the way.
        const float across = spot.x < b.min.x ? b.min.x - spot.x : spot.x > b.max.x ? spot.x - b.max.x : 0;
        const float cost = 3 * std::abs(spot.y - b.max.y) + across + 0.3f * std::abs(off);
        if (cost < bestCost) {
            bestCost = cost;
            best = Ledge{b.min.x, b.max.x, b.max.y};
        }
    }
    return best;
}

int ArenaBotPlayer::GroundEnemiesNear(engine::Vector2 feet, float at, float reach) {
    int n = 0;
    GameController* gc = GameController::Current();
    if (gc == nullptr) return 0;
    gc->ForEachUnit([&](BaseUnit& u) {
        if (!BotSenses::IsLiveEnemy(u) || IsAircraft(u)) return;
        const engine::Vector2 p = u.transform().position();
        if (std::abs(p.y - feet.y) < 2 * kSameFloor && std::abs(p.x - at) < reach) ++n;
    });
    return n;
}

int ArenaBotPlayer::GroundEnemiesAhead(engine::Vector2 feet, float dir) {
    int n = 0;
    GameController* gc = GameController::Current();
    if (gc == nullptr) return 0;
    gc->ForEachUnit([&](BaseUnit& u) {
        if (!BotSenses::IsLiveEnemy(u) || IsAircraft(u) || u.isImmortal) return;
        const engine::Vector2 d = u.transform().position() - feet;
        const float ahead = d.x * dir;
        if (std::abs(d.y) < kSameFloor && ahead > kGrenadeMin && ahead < kGrenadeMax) ++n;
    });
    return n;
}

std::optional<float> ArenaBotPlayer::PickupX(engine::Vector2 feet, const BaseUnit& soldier) const {
    const bool hurt = soldier.stats.maxHp > 0 && soldier.stats.hp < kPickupHurt * soldier.stats.maxHp;
    if (GroundEnemiesNear(feet, feet.x, kPickupSafe) > 0) return std::nullopt;
    std::optional<float> best;
    float bestCost = 1e9f;
    for (const BaseItemDrop* drop : engine::SceneManager::ActiveScene().FindObjectsOfType<BaseItemDrop>()) {
        if (drop->IsCollected()) continue;
        const bool health = drop->data.type == ItemDropType::Health;
        if (!(health ? hurt : drop->data.IsGun())) continue;
        const engine::Vector2 d = drop->transform().position() - feet;
        const float dx = std::abs(d.x);
        // Lying on its floor (or falling onto it), within a walk that no wall or gap cuts.
        if (dx > kPickupReach || d.y < -0.6f || d.y > 2.0f) continue;
        const float dir = d.x < 0 ? -1.0f : 1.0f;
        if (dx > 0.5f && engine::Physics2D::Raycast(feet + engine::Vector2{0, 0.5f}, {dir, 0}, dx, BotSenses::SolidMask()))
            continue;
        bool gap = false;
        for (float step = 0.5f; step < dx && !gap; step += 0.5f) gap = BotSenses::GapAhead(feet, dir, step, 1.0f);
        if (gap || GroundEnemiesNear(feet, feet.x + d.x, kPickupSafe) > 0) continue;
        // Health first while hurt, then the nearer one.
        const float cost = dx - (health ? 100.0f : 0.0f);
        if (cost < bestCost) {
            bestCost = cost;
            best = feet.x + d.x;
        }
    }
    return best;
}

void ArenaBotPlayer::UseSupport(const BaseUnit& soldier, bool waveOn, engine::Vector2 feet) {
    if (supportWait_ > 0) {
        --supportWait_;
        return;
    }
    UIController* ui = UIController::Current();
    HudSupport* support = ui != nullptr ? ui->uiModeSurvival.supports : nullptr;
    if (support == nullptr || !support->IsShown()) return;
    const auto usable = [](BaseSupportItem& item) { return item.IsActive() && item.CanPay(); };
    const bool low = soldier.stats.maxHp > 0 && soldier.stats.hp < kHealBelow * soldier.stats.maxHp;
    std::optional<SupportKind> use;
    if (low && ui->totalBoosterHP <= 0 && usable(support->restoreHp)) {
        use = SupportKind::RestoreHp;
    } else if (waveOn && ui->readouts().grenades <= 0 && usable(support->grenades)) {
        use = SupportKind::Grenades;
    } else if (waveOn && usable(support->bomb)) {
        int onScreen = 0;
        if (GameController* gc = GameController::Current())
            gc->ForEachUnit([&](BaseUnit& u) {
                if (BotSenses::IsLiveEnemy(u) && !u.isImmortal && ArenaOnScreen(u, kOnScreenMargin)) ++onScreen;
            });
        const bool hurt = soldier.stats.hp < kBombHurt * soldier.stats.maxHp;
        if ((hurt && onScreen >= kBombCrowd) || (low && GroundEnemiesNear(feet, feet.x, kBombNear) >= kBombNearCrowd))
            use = SupportKind::Bomb;
    }
    if (!use) return;
    const std::string path = std::string("Support/Items/") + SupportRow(*use).widget + "/Icon";
    if (ArenaPress(path)) supportWait_ = kSupportFrames;
}

float ArenaBotPlayer::UnderAir(engine::Vector2 offset, float& dir) {
    // Shots go straight up: it runs until it is right beneath, off its floor's end too.
    dir = offset.x < 0 ? -1.0f : 1.0f;
    const float dx = std::abs(offset.x);
    if (dx < kUnderAir) return 0;
    return dx > 2 * kUnderAir ? 1.0f : kAirWalk;
}

float ArenaBotPlayer::ClimbStep(engine::Vector2 feet, const Ledge& ledge, bool& jump) {
    jump = false;
    // From the nearer end: out past it, then back at it with a jump.
    const float side = feet.x < (ledge.left + ledge.right) / 2 ? -1.0f : 1.0f;
    const float end = side < 0 ? ledge.left : ledge.right;
    const float out = (feet.x - end) * side;  // how far outside the end it stands
    // A wall, the end of its own floor or being stuck ends the way out early: it runs from there.
    if (out >= kClimbBackUp || BotSenses::WallAhead(feet, side, 1.0f) || BotSenses::GapAhead(feet, side, 0.55f, 1.0f) ||
        stuckFrames_ > kStuckFrames / 2)
        runningUp_ = true;
    if (!runningUp_) return side;
    // At the take-off point, or at the end of the floor it runs on, it jumps.
    if (out <= kClimbRunUp || BotSenses::GapAhead(feet, -side, 0.55f, 1.0f)) {
        runningUp_ = false;
        if (out < 0.3f) return side;  // under the ledge already: out again
        jump = true;
    }
    return -side;
}

void ArenaBotPlayer::Update() {
    namespace N = engine::InputNames;
    engine::ScriptedInput& in = engine::Input::Scripted();
    GameController* gc = GameController::Current();
    auto* soldier = gc != nullptr ? dynamic_cast<BaseUnit*>(gc->Player()) : nullptr;
    if (soldier == nullptr || soldier->isDead) {
        in.SetAxis(N::kHorizontal, 0);
        in.SetAxis(N::kVertical, 0);
        in.SetButton(N::kFire, false);
        if (soldier == nullptr && !guideStartPath.empty()) StartFromGuide(guideStartPath);
        return;
    }
    const engine::Vector2 feet = soldier->transform().position();
    const int standMask = BotSenses::SolidMask() | engine::Layers::Mask(StaticValue::LAYER_FOOT_ENEMY()) |
                          engine::Layers::Mask(StaticValue::LAYER_VEHICLE_ENEMY());
    engine::RaycastHit2D under = engine::Physics2D::Raycast(feet + engine::Vector2{0, 0.2f}, {0, -1}, 0.5f, standMask);
    const engine::GameObject* floor = under ? under.collider->gameObject() : nullptr;
    const bool grounded = floor != nullptr;
    const bool onEnemy = grounded && (floor->layer() == StaticValue::LAYER_FOOT_ENEMY() ||
                                      floor->layer() == StaticValue::LAYER_VEHICLE_ENEMY());

    float dir = lastDir_, move = 1, vertical = 0;
    bool jump = false, climbing = false, armouredTarget = false, bossTarget = false, below = false;
    bool underAir = false, pickingUp = false;
    std::optional<Foe> foe = Choose(feet);
    // The one it goes for: when its health does not move for long, it is let be for a while.
    for (LetBe& l : letBe_) --l.frames;
    std::erase_if(letBe_, [](const LetBe& l) { return l.frames <= 0; });
    if (foe && foe->unit == chasing_ && foe->unit->stats.hp == chasingHp_) {
        if (++chasingFrames_ > kUnhurtFrames) {
            letBe_.push_back(LetBe{chasing_, kUnhurtFrames});
            chasingFrames_ = 0;
        }
    } else {
        chasing_ = foe ? foe->unit : nullptr;
        chasingHp_ = foe ? foe->unit->stats.hp : 0;
        chasingFrames_ = 0;
    }
    if (!grounded || jumpWait_ > 0) {
        // In the air it keeps the way it jumped.
        dir = lastDir_;
    } else if (onEnemy) {
        // Up on a tank it gets off on the nearer side, or the far one against a wall.
        const engine::Vector2 c = under.collider->transform().position();
        dir = feet.x >= c.x ? 1.0f : -1.0f;
        if (BotSenses::WallAhead(feet, dir, 1.0f)) dir = -dir;
    } else if (const std::optional<float> pickup = PickupX(feet, *soldier)) {
        // A pickup worth the walk with no enemy near: over it.
        const float to = *pickup - feet.x;
        dir = to < 0 ? -1.0f : 1.0f;
        if (std::abs(to) < 0.2f) move = 0;
        pickingUp = true;
    } else if (!foe) {
        // The countdown: to the middle, along its floor (never off an end of it).
        const std::optional<float> mid = MiddleX();
        const float to = mid ? *mid - feet.x : 0;
        dir = to < 0 ? -1.0f : 1.0f;
        if (std::abs(to) < kMiddleNear || BotSenses::GapAhead(feet, dir, 0.55f, 1.0f)) move = 0;
    } else if (foe->air && foe->offset.y > kAirLevel) {
        // From beneath it, unless a floor between ends the shots: then up onto that floor.
        const engine::Vector2 beneath{feet.x + foe->offset.x, feet.y + 1.2f};
        engine::RaycastHit2D roof =
            engine::Physics2D::Raycast(beneath, {0, 1}, std::max(0.0f, foe->offset.y - 1.2f), BotSenses::SolidMask());
        std::optional<Ledge> ledge;
        if (roof) ledge = LedgeToward(feet, {beneath.x, roof.point.y});
        if (ledge) {
            dir = ClimbStep(feet, *ledge, jump);
            climbing = true;
        } else {
            move = UnderAir(foe->offset, dir);
            vertical = 1;
            underAir = true;
        }
    } else {
        const engine::Vector2 d = foe->offset;
        const float dx = std::abs(d.x);
        const float toward = d.x < 0 ? -1.0f : 1.0f;
        armouredTarget = foe->armoured;
        bossTarget = foe->boss;
        dir = toward;
        if (d.y <= -kSameFloor) {
            // On a floor below: off the end of its own floor that leads there, the nearer way first.
            below = true;
            const std::optional<float> ahead = BotSenses::EdgeToward(feet, toward, kEdgeSearch);
            const std::optional<float> behind = BotSenses::EdgeToward(feet, -toward, kEdgeSearch);
            if (ahead && (!behind || *ahead <= *behind + dx))
                dir = toward;
            else if (behind)
                dir = -toward;
        } else if (d.y >= kSameFloor && !foe->air) {
            // On a floor above: onto the ledge that leads there.
            if (std::optional<Ledge> ledge = LedgeToward(feet, feet + d)) {
                dir = ClimbStep(feet, *ledge, jump);
                climbing = true;
            } else {
                // Nothing to stand on up there (a parachutist on the way down): shot from beneath.
                move = UnderAir(d, dir);
                vertical = 1;
                underAir = true;
            }
        } else {
            const bool facing = soldier->IsFacingRight() == (toward > 0);
            const bool clear =
                !engine::Physics2D::Raycast(feet + engine::Vector2{0, 0.9f}, {toward, 0}, dx, BotSenses::SolidMask());
            const float hold = foe->armoured ? kArmouredHold : kHoldRange;
            const float tooClose = foe->armoured ? kArmouredTooClose : kTooClose;
            // One that takes no harm yet is waited for out of its reach.
            if ((dx < tooClose || (foe->unharmed && dx < hold)) && !foe->boss) backingOff_ = true;
            if ((dx > tooClose + 1.5f && !(foe->unharmed && dx < hold)) || cornered_ > 0) backingOff_ = false;
            if (backingOff_) {
                dir = -toward;
                // A wall or a drop at its back: a soldier is jumped over, out into the open; a tank
                // is stood up to.
                if (BotSenses::WallAhead(feet, dir, 1.5f) || BotSenses::GapAhead(feet, dir, 0.8f, 1.0f)) {
                    backingOff_ = false;
                    cornered_ = kCorneredFrames;
                    dir = toward;
                    if (!foe->armoured && dx < kJumpOver) {
                        jump = true;
                    } else if (facing) {
                        move = 0;
                    }
                }
            } else if (facing && clear && ArenaOnScreen(*foe->unit, kOnScreenMargin) &&
                       (dx < hold || BotSenses::GapAhead(feet, toward, 0.55f, 1.0f))) {
                // In range, or across a gap it would fall into: it stands and shoots.
                move = 0;
            }
        }
        // Closed in from both sides: it jumps out over the thinner side.
        int left = 0, right = 0;
        CountCrowd(feet, left, right);
        if (left > 0 && right > 0 && jumpWait_ == 0) {
            dir = left < right ? -1.0f : 1.0f;
            move = 1;
            jump = true;
        }
    }
    if (!climbing) runningUp_ = false;
    lastDir_ = dir;
    in.SetAxis(N::kHorizontal, dir * move);
    in.SetAxis(N::kVertical, vertical);
    in.SetButton(N::kFire, fireContinuously);
    if (soldier->stats.maxHp > 0 && soldier->stats.hp < kHealBelow * soldier->stats.maxHp) in.Tap(N::kHpBooster);
    UseSupport(*soldier, foe.has_value(), feet);
    // Grenades at tough ones ahead, the active skill at tanks and bosses.
    if (grounded && foe && !foe->air && soldier->IsFacingRight() == (dir > 0) &&
        GroundEnemiesAhead(feet, dir) >= kGrenadeCrowd)
        in.Tap(N::kGrenade);
    if (grounded && foe && !foe->air && (armouredTarget || bossTarget) && soldier->IsFacingRight() == (dir > 0)) {
        const float ahead = foe->offset.x * dir;
        if (ahead > kGrenadeMin && ahead < kGrenadeMax && std::abs(foe->offset.y) < 2.0f) in.Tap(N::kGrenade);
        if (auto* skilled = dynamic_cast<const Devaz_0*>(soldier); skilled != nullptr && skilled->ActiveSkillReady())
            in.Tap(N::kSkill);
    }
    if (jumpWait_ > 0) {
        --jumpWait_;
        return;
    }
    if (!grounded) return;
    if (cornered_ > 0) --cornered_;
    // Shots and charging tracks coming at it are jumped.
    // Charging tracks are jumped. Shots are not: it fires back instead (every jump at a shot
    // cost it more than the shot did, and the waves cleared fell).
    if (!jump && BotSenses::RamComing(feet, kRamSeen)) jump = true;
    if (move > 0 && !jump) {
        if (std::abs(feet.x - lastX_) > 0.01f) {
            stuckFrames_ = 0;
            lastX_ = feet.x;
        } else {
            ++stuckFrames_;
        }
        // A wall ahead, a gap it is not dropping into, or no way on: a jump.
        const bool gap = BotSenses::GapAhead(feet, dir, 0.55f, 1.0f) && !below && !climbing && !underAir && !pickingUp;
        if (BotSenses::WallAhead(feet, dir, 1.0f) || gap || stuckFrames_ > kStuckFrames) jump = true;
    } else if (move == 0) {
        stuckFrames_ = 0;
    }
    if (jump) {
        in.Tap(N::kJump);
        jumpWait_ = kJumpFrames;
        stuckFrames_ = 0;
    }
}

}  // namespace game
