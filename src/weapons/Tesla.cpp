/*
 * Keeps a lightning bolt aimed, drawn and hurting while its trigger is held, on two separate
 * clocks. Update counts down to the next Retarget, which casts a ray for the main victim, ranks
 * other enemies by distance from it and redraws the bolts. LateUpdate counts up to the next damage
 * tick and strikes whatever victim and chain the last Retarget left behind. Both clocks share
 * those handles, so a victim may change between ticks without restarting the damage timer.
 */
#include "weapons/Tesla.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/JsonUtil.h"
#include "foundation/StaticValue.h"
#include "profile/static/SO_GunStats.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "units/UnitRegistry.h"
#include "weapons/ContinuousGun.h"
#include "weapons/GunShooter.h"
#include "weapons/VictimRules.h"

namespace game {

void Tesla::Configure(const engine::Json& fields) {
    generations = engine::Read<int>(fields, "generations", generations);
    duration = engine::ReadAmount(fields, "duration", duration);
    chaosFactor = engine::Read<float>(fields, "chaosFactor", chaosFactor);
    StaticValue::Init();  // the game's layer names
    stopLayerMask = engine::ReadLayerMask(fields, "stopLayerMask", stopLayerMask);
}

// Switching either way restarts the damage clock, so the first hit comes a full damage interval
// after a victim is held. Switching off also drops the targets and empties the main line, so that
// no old bolt or victim shows up when the effect returns.
void Tesla::SetEffectActive(bool active) {
    timerApplyDamage = 0;
    isActive_ = active;
    if (!active) {
        victim.Reset();
        chain.clear();
        if (auto* line = GetComponent<engine::LineRenderer>()) line->SetPositionCount(0);
    }
    gameObject()->SetActive(active);
}

void Tesla::Update() {
    if (timer <= 0) Retarget();
    timer -= engine::Time::deltaTime();
}

// The steps build on each other: the range limits the ray, the ray gives the main victim, and the
// chain is measured from that victim's body centre. Without a main victim the chain stays empty,
// though the bolt is still drawn to the ray's end.
void Tesla::Retarget() {
    ContinuousGun* gun = Gun();
    GunShooter* shooter = gun ? gun->Shooter() : nullptr;
    BaseUnit* shooterUnit = gun ? gun->ShooterUnit() : nullptr;
    engine::Vector2 origin = transform().position();
    bool facingRight = shooterUnit ? shooterUnit->IsFacingRight() : true;
    // The ray reaches just to the screen edge in the aimed direction: with the muzzle at x = 3 and
    // the right edge at x = 10, range is 7. Aiming down counts only off the ground; a grounded
    // shooter gets the horizontal range. When no edges are available the previous range is kept.
    if (auto edges = CombatServices::Current().Edges()) {
        if (shooter && shooter->IsUsingVerticalUp())
            range = edges->top - origin.y;
        else if (shooter && shooter->IsUsingVerticalDown() && !shooter->IsGrounded())
            range = origin.y - edges->bottom;
        else
            range = facingRight ? edges->right - origin.x : origin.x - edges->left;
        // A muzzle already beyond the edge would give a negative length and turn the bolt
        // backwards.
        if (range < 0) range = 0;
    }
    engine::Vector2 right = transform().right();
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, right, range, stopLayerMask);
    engine::Vector2 end = hit ? hit.point : origin + right * range;
    victim.Reset();
    if (engine::Collider2D* c = hit ? hit.collider.Get() : nullptr) {
        engine::GameObject* g = c->gameObject();
        BaseUnit* main = nullptr;
        // A body part is looked up as a unit in its own right; any other collider counts through
        // its root. A hit on scenery leaves main null, so the bolt ends there without a victim.
        if (g->CompareTag(StaticValue::TAG_ENEMY_BODY_PART))
            main = VictimRules::UnitOf(g);
        else if (VictimRules::Root(g)->CompareTag(StaticValue::TAG_ENEMY))
            main = VictimRules::UnitOfRoot(g);
        victim = engine::Handle<BaseUnit>(main);
    }
    chain.clear();
    BaseUnit* main = victim.Get();
    if (main != nullptr && UnitRegistry::Current() != nullptr) {
        auto edges = CombatServices::Current().Edges();
        struct Candidate {
            float distance;
            size_t order;
            BaseUnit* unit;
        };
        std::vector<Candidate> found;
        engine::Vector2 mainCenter = main->BodyCenterPoint().position();
        UnitRegistry::Current()->ForEachUnit([&](BaseUnit& u) {
            engine::GameObject* g = u.gameObject();
            if (&u == main || u.isDead || !g->activeInHierarchy()) return;
            if (!g->CompareTag(StaticValue::TAG_ENEMY) && !g->CompareTag(StaticValue::TAG_ENEMY_BODY_PART)) return;
            engine::Vector2 p = g->transform().position();
            // A unit exactly level with the muzzle counts as in front when facing left but not
            // when facing right. The half-unit margin below lets in enemies standing just outside
            // the screen.
            if (facingRight ? !(p.x > origin.x) : !(p.x <= origin.x)) return;
            if (edges && (p.x < edges->left - 0.5f || p.x > edges->right + 0.5f || p.y < edges->bottom - 0.5f ||
                          p.y > edges->top + 0.5f))
                return;
            found.push_back({engine::Vector2::Distance(u.BodyCenterPoint().position(), mainCenter), found.size(), &u});
        });
        // Nearest to the main victim comes first; the stable sort keeps registry order between
        // equal distances, so the choice does not flicker between them.
        std::stable_sort(found.begin(), found.end(),
                         [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
        auto* s = gun ? dynamic_cast<const SO_GunTeslaStats*>(gun->baseStats.get()) : nullptr;
        // Without Tesla stats, or with a negative count, nothing is chained. A count of 5 can put
        // five units in the chain, but drawing and damage both stop at kMaxSubs.
        size_t limit = s ? static_cast<size_t>(std::max(0, s->_numberEnemyChain)) : 0;
        for (size_t i = 0; i < found.size() && i < limit; ++i) chain.emplace_back(found[i].unit);
    }
    // The overshoot is carried into the next period: a timer at -0.006 with a duration of 0.05
    // restarts at 0.044, which keeps the average rate independent of the frame rate.
    timer = duration + std::min(0.0f, timer);
    Draw(origin, end);
}

// Midpoint displacement: each pass splits each segment in two and pushes the middle sideways by a
// random amount. Six generations give 64 segments and 65 points; zero gives the straight line. A
// 10-unit bolt with chaosFactor 0.15 shifts by up to 1.5 in the first pass, then 0.75, so later
// passes add ever finer detail.
std::vector<engine::Vector2> Tesla::BuildBolt(engine::Vector2 start, engine::Vector2 end) const {
    if (generations < 0 || generations > 8) return {};
    std::vector<std::pair<engine::Vector2, engine::Vector2>> segments{{start, end}};
    float offset = (end - start).Magnitude() * chaosFactor;
    engine::Random& rnd = engine::Random::Cosmetic();
    for (int g = 0; g < generations; ++g) {
        std::vector<std::pair<engine::Vector2, engine::Vector2>> next;
        next.reserve(segments.size() * 2);
        for (const auto& [a, b] : segments) {
            engine::Vector2 dir = (b - a).Normalized();
            engine::Vector2 mid = (a + b) * 0.5f + engine::Vector2{-dir.y, dir.x} * rnd.Range(-offset, offset);
            next.push_back({a, mid});
            next.push_back({mid, b});
        }
        segments = std::move(next);
        offset *= 0.5f;
    }
    // Neighbouring segments share an end, so the first start plus the end of each segment lists
    // each point once.
    std::vector<engine::Vector2> points{segments.front().first};
    for (const auto& s : segments) points.push_back(s.second);
    return points;
}

void Tesla::Draw(engine::Vector2 start, engine::Vector2 end) {
    if (auto* line = GetComponent<engine::LineRenderer>()) line->SetPositions(BuildBolt(start, end));
    BaseUnit* main = victim.Get();
    // Children Sub0 to Sub2 each draw one branch from the main victim to a chained one. Those
    // without a living handle are hidden, so a shrinking chain leaves no stale branch.
    for (int i = 0; i < kMaxSubs; ++i) {
        engine::GameObject* sub = gameObject()->FindChild("Sub" + std::to_string(i));
        if (sub == nullptr) continue;
        BaseUnit* target =
            main && static_cast<size_t>(i) < chain.size() ? chain[static_cast<size_t>(i)].Get() : nullptr;
        sub->SetActive(target != nullptr);
        if (target == nullptr) continue;
        if (auto* line = sub->GetComponent<engine::LineRenderer>())
            line->SetPositions(BuildBolt(main->BodyCenterPoint().position(), target->BodyCenterPoint().position()));
    }
}

void Tesla::LateUpdate() {
    BaseUnit* main = victim.Get();
    if (main == nullptr) return;
    timerApplyDamage += engine::Time::deltaTime();
    if (timerApplyDamage < TimeApplyDamage()) return;
    // Cleared rather than reduced by the interval, so a long frame deals one tick and not several.
    timerApplyDamage = 0;
    ContinuousGun* gun = Gun();
    GunShooter* shooter = gun ? gun->Shooter() : nullptr;
    if (shooter == nullptr) return;
    // One record per tick, shared by the main victim and the chained ones.
    AttackRecord record = shooter->GetGunAttackData();
    main->TakeDamage(*record);
    for (size_t i = 0; i < chain.size() && i < static_cast<size_t>(kMaxSubs); ++i) {
        BaseUnit* u = chain[i].Get();
        if (u != nullptr && !u->isDead && !u->isImmortal) u->TakeDamage(*record);
    }
    // One round is spent per tick, whatever the number of units struck.
    gun->ConsumeAmmo(1);
}

}  // namespace game
