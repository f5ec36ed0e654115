// The eighteen skills of soldier 0 in play: each skill's effect against its static values, the
// hits he blocks, evades and softens, the regeneration at low health, and the three active skills
// with their cooldown on the HUD's button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/EventDispatcher.h"
#include "profile/static/GameResourcesUtils.h"
#include "soldier/skills/SkillRules.h"
#include "soldier/skills/SkillWorld.h"
#include "weapons/BaseGun.h"
#include "weapons/ProjectilePools.h"
#include "weapons/bombs/FallingBomb.h"
#include "weapons/grenades/BaseGrenade.h"

namespace game::test {
namespace {

using S = DevazSkill;

// Plays soldier 0 with chosen skills and compares his stats, attack records and timers with the
// skill values. Make takes a map from skill id to level, and tests that need exact numbers replace
// a skill's values with SetValues before making him. Simple effects share one table that measures
// a soldier without the skill and then with it; effects that depend on time or chance have tests
// of their own. Active skills are set off by posting DevazActiveSkill, and time passes by stepping
// frames, sixty to a second. Debuffs are read out of attack records, where a missing one counts as
// 0.
float DebuffOf(const AttackData& a, DebuffType type, bool duration) {
    for (const DebuffData& d : a.debuffs)
        if (d.type == type) return duration ? d.duration : d.damage;
    return 0;
}

// What one learned skill changes, measured on a soldier made with it.
struct SkillCase {
    const char* what;
    // The first id supplies the value v and the highest level tried; the other ids are learned at
    // that same level.
    std::vector<int> skillIds;  // learned together at the level under test
    // A measure may change the soldier, for example by hurting him or giving him a gun, so each
    // one gets a newly made soldier.
    std::function<float(Devaz_0&)> measure;
    // The measure with the skill's value v, given the measure without the skill.
    std::function<float(Devaz_0&, float plain, float v)> expect;
    // Largest absolute difference allowed. Measures counted in whole frames need more: the grenade
    // cooldown row allows 0.034, just over two frames of 1/60 s.
    float tolerance = 1e-3f;
};

float GunDamage(Devaz_0& s) {
    s.stats.criticalRate = 0;  // no critical roll in the measure
    return s.GetGunAttackData()->damage;
}

// Picks up a drop gun, which must come to hand at once, and takes one attack record from it. The
// flag chooses between the amount of the high-health debuff and the plain damage.
float DropGunRecord(Devaz_0& s, bool debuff) {
    s.GetGunDrop(StaticValue::GUN_ID_ROCKET_CHASER);
    EXPECT_EQ(s.weapons.CurrentType(), WeaponType::DropGun);
    s.stats.criticalRate = 0;
    AttackRecord r = s.GetGunAttackData();
    return debuff ? DebuffOf(*r, DebuffType::TakeMoreDamageWhenHighHP, false) : r->damage;
}

float GrenadeStun(Devaz_0& s) {
    BaseGrenade* g = BaseGrenade::Create(GameResourcesUtils::GetGrenadePrefab(500));
    EXPECT_NE(g, nullptr);
    // ASSERT macros cannot be used in a function that returns a value, so a failed expectation is
    // followed by an explicit return before the pointer is used.
    if (g == nullptr) return -1;
    g->Init(1);
    float stun = DebuffOf(*s.GetGrenadeAttackData(*g), DebuffType::Stun, true);
    // Destroyed at once, so that no grenade is left in the scene for the next measure.
    engine::DestroyImmediate(g->gameObject());
    return stun;
}

// Seconds the grenade button cools down after a throw (1 s without the skill).
float GrenadeCooldown(Devaz_0& s) {
    // The tap only starts the throw; the cooldown flag may rise some frames later, so the function
    // waits for it before it counts.
    engine::Input::Scripted().Tap("Grenade");
    int frames = 0;
    while (!s.isCooldownGrenade && frames++ < 120) engine::Runtime::StepFrames(1);
    int cooling = 0;
    // Counts the frames while the flag is up: 60 frames give 1 s, 54 give 0.9 s. The limit of 240
    // ends the loop even if the flag never falls.
    while (s.isCooldownGrenade && cooling < 240) {
        engine::Runtime::StepFrames(1);
        ++cooling;
    }
    return static_cast<float>(cooling) * static_cast<float>(engine::Time::kDefaultFrameTime);
}

template <EventID E>
float PostedAtStageWon(Devaz_0& s) {
    float posted = 0;
    EventDispatcher::Instance().RegisterListener<E>(s.gameObject(), [&posted](const float& v) { posted = v; });
    s.OnFinishStage(0.1f);
    // Twelve frames are 0.2 s, enough to pass the 0.1 given to OnFinishStage. If the event is
    // never posted, the result stays 0.
    engine::Runtime::StepFrames(12);
    return posted;
}

class Devaz0SkillsTest : public SkillWorld {};

TEST_F(Devaz0SkillsTest, EachSkillActsAsItsValueAtLevelsZeroOneAndTop) {
    // The value is a percentage of the plain measure: a plain 50 with v = 10 gives 55.
    auto raised = [](Devaz_0&, float plain, float v) { return plain * (1 + v / 100); };
    auto same = [](Devaz_0&, float plain, float) { return plain; };
    auto value = [](Devaz_0&, float, float v) { return v; };
    // The hit point and move speed rows take their percentage from the base stats rather than from
    // the plain measure: a base of 1000 with v = 10 adds 100 to whatever the soldier already had.
    const SkillCase cases[] = {
        {"melee damage", {0}, [](Devaz_0& s) {
             s.stats.criticalRate = 0;
             return s.GetMeleeWeaponAttackData()->damage;
         }, raised},
        {"normal gun damage", {1}, GunDamage, raised},
        {"the special gun skill leaves the normal gun", {2}, GunDamage, same},
        {"a picked-up gun takes neither gun skill", {1, 2}, [](Devaz_0& s) { return DropGunRecord(s, false); }, same},
        {"grenade stun", {3}, GrenadeStun, value},
        {"high-health debuff on the normal gun", {4}, [](Devaz_0& s) {
             return DebuffOf(*s.GetGunAttackData(), DebuffType::TakeMoreDamageWhenHighHP, false);
         }, value},
        {"high-health debuff on a picked-up gun", {4}, [](Devaz_0& s) { return DropGunRecord(s, true); }, value},
        {"revive immortality", {6}, [](Devaz_0& s) { return s.GetReviveImmortalDuration(); },
         [](Devaz_0&, float, float v) { return v; }},
        {"maximum hit points", {7}, [](Devaz_0& s) { return s.stats.maxHp; },
         [](Devaz_0& s, float plain, float v) { return plain + s.baseStats->HP() * v / 100; }},
        {"full hit points at the start", {7}, [](Devaz_0& s) { return s.stats.hp; },
         [](Devaz_0& s, float, float) { return s.stats.maxHp; }},
        {"damage taken", {9}, [](Devaz_0& s) {
             float before = s.stats.hp;
             s.TakeDamage(100.0f);
             return before - s.stats.hp;
         }, [](Devaz_0&, float plain, float v) { return plain * (1 - v / 100); }},
        {"health pickup", {15}, [](Devaz_0& s) {
             // Starting from 1 leaves nearly the whole health bar free, so the pickup is measured
             // in full.
             s.stats.hp = 1;
             s.OnGetItemDrop(ItemDropType::Health, 0);
             return s.stats.hp - 1;
         }, raised},
        {"move speed", {14}, [](Devaz_0& s) { return s.stats.moveSpeed; },
         [](Devaz_0& s, float plain, float v) { return plain + s.baseStats->MoveSpeed() * v / 100; }},
        {"grenade cooldown", {16}, GrenadeCooldown,
         [](Devaz_0&, float plain, float v) { return plain * (1 - v / 100); }, 0.034f},
        {"bonus coin at a won stage", {12}, PostedAtStageWon<EventID::BonusCoinCollected>, value},
        {"bonus experience at a won stage", {13}, PostedAtStageWon<EventID::BonusExpWin>, value},
    };
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, int> none;
        Devaz_0* s = Make(none);
        ASSERT_NE(s, nullptr);
        // The baseline comes from a soldier with no skills, before the learned one is made, so
        // both levels are compared with the same number.
        const float plain = c.measure(*s);
        const std::vector<float> values = Values(c.skillIds.front());
        ASSERT_FALSE(values.empty());
        // Levels count from 1 while the values are indexed from 0, hence level - 1 below. The top
        // level is the number of values.
        for (int level : {1, static_cast<int>(values.size())}) {
            SCOPED_TRACE("level " + std::to_string(level));
            std::map<int, int> learned;
            for (int id : c.skillIds) learned[id] = level;
            s = Make(learned);
            ASSERT_NE(s, nullptr);
            const float v = values[static_cast<size_t>(level - 1)];
            EXPECT_NEAR(c.measure(*s), c.expect(*s, plain, v), c.tolerance);
        }
    }
}

TEST_F(Devaz0SkillsTest, EvadeAtHundredEvadesEveryHitAndAtZeroNone) {
    // Level 1 evades 0 percent of hits and level 2 evades 100 percent. Neither leaves anything to
    // chance, so the 300 hits can be checked exactly.
    SetValues(8, {0, 100});
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Devaz_0* s = Make({{8, level}});
        ASSERT_NE(s, nullptr);
        // Enough health to survive 300 hits of 1, and whole numbers of this size are exact in a
        // float, so EXPECT_EQ is fitting.
        s->stats.maxHp = s->stats.hp = 10000;
        const float before = s->stats.hp;
        for (int i = 0; i < 300; ++i) s->TakeDamage(1.0f);
        if (level == 2) {
            EXPECT_EQ(s->stats.hp, before);
            EXPECT_EQ(combat.Count("EVADE"), 300);
        } else {
            EXPECT_EQ(s->stats.hp, before - 300);
            // Level 1 runs first, so this zero cannot be disturbed by the 300 evasions of level 2.
            EXPECT_EQ(combat.Count("EVADE"), 0);
        }
    }
}

TEST_F(Devaz0SkillsTest, AReductionBeyondAHundredPercentTakesTheWholeHitAndNoMore) {
    // Unclamped, 150 percent would turn a hit of 300 into -150 and heal him.
    SetValues(9, {150});
    Devaz_0* s = Make({{9, 1}});
    ASSERT_NE(s, nullptr);
    const float before = s->stats.hp;
    Target* enemy = MakeTarget(5);
    AttackData hit(enemy, 300);
    // Both overloads are tried: the one with an attack record, which it changes in place, and the
    // one with a bare number.
    s->TakeDamage(hit);
    s->TakeDamage(300.0f);
    EXPECT_EQ(s->stats.hp, before);
    EXPECT_EQ(hit.damage, 0) << "the reduction is made in the record";
}

TEST_F(Devaz0SkillsTest, RegenerationStartsAtTwentyPercentWhereTheWarningDoesNot) {
    const float v = Values(10).front();
    Devaz_0* s = Make({{10, 1}});
    ASSERT_NE(s, nullptr);
    Target* enemy = MakeTarget(5);
    s->stats.maxHp = s->stats.hp = 1000;
    // 1000 - 799 leaves 201, one point above the fifth where regeneration starts.
    AttackData firstHit(enemy, 799);
    s->TakeDamage(firstHit);
    EXPECT_TRUE(s->isReadyRegen) << "above a fifth: no regeneration";
    AttackData toAFifth(enemy, 1);
    s->TakeDamage(toAFifth);  // exactly 200 of 1000
    EXPECT_FALSE(s->isLowHpWarning) << "the warning starts below a fifth only";
    EXPECT_FALSE(s->isReadyRegen);
    const float heal = 1000 * v / 100;
    EXPECT_FLOAT_EQ(s->stats.hp, 200 + heal) << "the first heal comes at once";
    // The heals come at 0, 1, 2, 3 and 4 seconds; the five extra frames let the last one arrive.
    Frames(4 * 60 + 5);
    EXPECT_FLOAT_EQ(s->stats.hp, 200 + 5 * heal) << "five heals over four seconds";
    Frames(120);
    EXPECT_FLOAT_EQ(s->stats.hp, 200 + 5 * heal) << "and no more";
    // The damage is worked out from his current health, so he ends at exactly 199 whatever the
    // skill's value is.
    AttackData below(enemy, s->stats.hp - 199);
    s->TakeDamage(below);
    EXPECT_TRUE(s->isLowHpWarning) << "below a fifth";
    EXPECT_FLOAT_EQ(s->stats.hp, 199) << "no regeneration while it cools down";
    // About 6 s have passed since regeneration began, so this reaches about 63 s and the next step
    // about 66 s. The last heal came at 4 s, which makes the skill ready again near 64 s, between
    // the two checks.
    Frames(57 * 60);
    EXPECT_FALSE(s->isReadyRegen);
    Frames(3 * 60);
    EXPECT_TRUE(s->isReadyRegen) << "ready a minute after the last heal";
}

TEST_F(Devaz0SkillsTest, RegenerationStopsWhenHeDies) {
    Devaz_0* s = Make({{10, 3}});
    ASSERT_NE(s, nullptr);
    s->stats.maxHp = s->stats.hp = 1000;
    // Leaves 150 of 1000, so regeneration starts and its first heal lands within this call.
    s->TakeDamage(850.0f);
    ASSERT_FALSE(s->isReadyRegen);
    const float healed = s->stats.hp;
    EXPECT_GT(healed, 150);
    s->TakeDamage(5000.0f);
    ASSERT_TRUE(s->isDead);
    // Long enough for the four heals that were still to come when he died.
    Frames(5 * 60);
    EXPECT_EQ(s->stats.hp, 0) << "a dead soldier is not healed";
}

TEST_F(Devaz0SkillsTest, AFreshProfileLearnsNothingAndShowsNoSkillButton) {
    Devaz_0* s = Make({});
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->Skills(), nullptr);
    // Every skill is listed even when none is learned; being in the list does not mean that it
    // acts.
    EXPECT_EQ(s->Skills()->skills.size(), static_cast<size_t>(kDevazSkillCount));
    EXPECT_EQ(s->Skills()->activeSkill, nullptr);
    EXPECT_FALSE(run.buttonShown);
    engine::LogCapture log;
    EventDispatcher::Instance().PostEvent<EventID::DevazActiveSkill>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Active skill NULL"));
}

TEST_F(Devaz0SkillsTest, ALevelBeyondTheStaticValuesIsRefusedAndTheSkillDoesNotAct) {
    Devaz_0* s = Make({});
    ASSERT_NE(s, nullptr);
    const float plainMaxHp = s->stats.maxHp;
    // The capture has to exist before the soldier is made, because the refusals are logged while
    // he is being set up.
    engine::LogCapture log;
    s = Make({{7, 9}, {17, 4}});
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(log.Contains("Skill id=7 learned at level 9"));
    EXPECT_TRUE(log.Contains("Skill id=17 learned at level 4"));
    // A refused level is not lowered to the highest valid one: the skill adds nothing at all.
    EXPECT_FLOAT_EQ(s->stats.maxHp, plainMaxHp);
    EXPECT_FALSE(s->SkillValue(S::IncreaseHP).has_value());
    EXPECT_EQ(s->Skills()->activeSkill, nullptr) << "a refused active skill gets no button";
    EXPECT_FALSE(run.buttonShown);
}

TEST_F(Devaz0SkillsTest, ASkillLearnedDuringTheStageActsFromTheNextOne) {
    Devaz_0* s = Make({});
    ASSERT_NE(s, nullptr);
    const float plain = s->stats.maxHp;
    Learn({{7, 1}});
    // Recalculating the stats does not pick up the level just learned; only a newly made soldier
    // has it.
    s->ReloadStats();
    EXPECT_FLOAT_EQ(s->stats.maxHp, plain);
    s = Make({{7, 1}});
    EXPECT_GT(s->stats.maxHp, plain);
}

TEST_F(Devaz0SkillsTest, ReflectShieldBlocksAndReflectsForItsWholeSecondsAndLeavesOtherImmortality) {
    // The fraction is cut off, not rounded: 4.9 gives 4 seconds, where rounding would give 5.
    SetValues(11, {4.9f});
    Devaz_0* s = Make({{11, 1}});
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(run.buttonShown);
    EXPECT_EQ(run.icon, 11);
    Target* enemy = MakeTarget(5);
    const float hp = s->stats.hp;
    EventDispatcher::Instance().PostEvent<EventID::DevazActiveSkill>();
    EXPECT_TRUE(s->isReflect);
    EXPECT_TRUE(s->isImmortal);
    AttackData hit(enemy, 200);
    s->TakeDamage(hit);
    EXPECT_EQ(s->stats.hp, hp);
    EXPECT_EQ(combat.Count("BLOCK"), 1);
    ASSERT_EQ(enemy->hits.size(), 1u);
    // The attacker receives 15 percent of the blocked hit, 30 of 200, both as the damage of the
    // record and as its Reflect debuff.
    EXPECT_FLOAT_EQ(enemy->hits[0].damage, 0.15f * 200);
    EXPECT_FLOAT_EQ(DebuffOf(enemy->hits[0], DebuffType::Reflect, false), 0.15f * 200);
    EXPECT_EQ(enemy->hits[0].Attacker(), s);

    // The won stage holds immortality as a source of its own, so the end of the shield must
    // release only the shield's hold.
    s->OnFinishStage(100);  // the stage is won while the shield is up
    // This is 230 frames, about 3.8 s, and the 20 below bring it to about 4.2 s, so the two checks
    // enclose the four-second end.
    Frames(3 * 60 + 50);
    EXPECT_TRUE(s->isReflect) << "4.9 lasts four whole seconds";
    Frames(20);
    EXPECT_FALSE(s->isReflect);
    EXPECT_FALSE(s->immortal.Holds(ImmortalSource::Shield));
    EXPECT_TRUE(s->isImmortal) << "the won stage's immortality outlasts the shield";
    AttackData late(enemy, 200);
    s->TakeDamage(late);
    EXPECT_EQ(enemy->hits.size(), 1u) << "blocked, but no longer reflected";
}

TEST_F(Devaz0SkillsTest, BombStrikeOfPowerOneDropsFourBombsAFiftiethOfASecondApart) {
    SetValues(5, {1.0f});
    EXPECT_EQ(SkillRules::BombCount(1.0f), 4);
    Devaz_0* s = Make({{5, 1}});
    ASSERT_NE(s, nullptr);
    std::vector<double> dropped;
    EventDispatcher::Instance().PostEvent<EventID::DevazActiveSkill>();
    double start = engine::Time::time();
    int seen = 0;
    // The counter is read before each frame is stepped, so a bomb released at once by the event is
    // recorded too. Two bombs in one frame would get the same time and fail the lower bound on the
    // gap.
    for (int i = 0; i < 60; ++i) {
        while (seen < s->bombsReleased) {
            dropped.push_back(engine::Time::time() - start);
            ++seen;
        }
        Frames(1);
    }
    ASSERT_EQ(dropped.size(), 4u);
    const double frame = engine::Time::kDefaultFrameTime;
    for (size_t i = 1; i < dropped.size(); ++i) {
        // A gap is at least 0.05 s, three frames, and may run one frame longer because drops can
        // only happen on a frame.
        EXPECT_GE(dropped[i] - dropped[i - 1], 0.05 - 1e-6);
        EXPECT_LE(dropped[i] - dropped[i - 1], 0.05 + frame + 1e-6);
    }
    for (auto* b : engine::SceneManager::ActiveScene().FindObjectsOfType<BombSupportSkill>(true)) {
        EXPECT_GE(b->damage, 50);
        EXPECT_LE(b->damage, 80);
    }
}

TEST_F(Devaz0SkillsTest, RageAddsAndRemovesExactlyItsThreeModifiers) {
    SetValues(17, {20});
    Devaz_0* s = Make({{17, 1}});
    ASSERT_NE(s, nullptr);
    // Added before the snapshot, so the slowdown is part of the expected move speed both during
    // the rage and after it.
    const ModifierData slow(StatsType::MoveSpeed, ModifierType::AddPoint, -0.5f);
    s->AddModifier(slow);  // a modifier of another source stays
    const UnitStats before = s->stats;
    EventDispatcher::Instance().PostEvent<EventID::DevazActiveSkill>();
    EXPECT_TRUE(s->isRage);
    EXPECT_EQ(s->Skeleton()->skinName(), s->skinRage);
    // The value 20 is a percentage, so each of the three stats is multiplied by 1.2; move speed is
    // left alone.
    EXPECT_FLOAT_EQ(s->stats.damage, before.damage * 1.2f);
    EXPECT_FLOAT_EQ(s->stats.attackTimePerSecond, before.attackTimePerSecond * 1.2f);
    EXPECT_FLOAT_EQ(s->stats.criticalRate, before.criticalRate * 1.2f);
    EXPECT_FLOAT_EQ(s->stats.moveSpeed, before.moveSpeed);
    // 890 frames are about 14.8 s, and the 20 that follow bring it to about 15.2 s.
    Frames(14 * 60 + 50);
    EXPECT_TRUE(s->isRage) << "rage lasts fifteen seconds";
    Frames(20);
    EXPECT_FALSE(s->isRage);
    EXPECT_EQ(s->Skeleton()->skinName(), s->skinDefault);
    // Exact equality is meant here: removing the modifiers must bring back the earlier numbers
    // without a rounding remainder.
    EXPECT_EQ(s->stats.damage, before.damage);
    EXPECT_EQ(s->stats.attackTimePerSecond, before.attackTimePerSecond);
    EXPECT_EQ(s->stats.criticalRate, before.criticalRate);
    EXPECT_EQ(s->stats.moveSpeed, before.moveSpeed);
}

TEST_F(Devaz0SkillsTest, TheActiveSkillCoolsDownAMinuteOnTheButton) {
    Devaz_0* s = Make({{5, 1}});
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(run.enabled.empty());
    EXPECT_TRUE(run.enabled.back());
    EventDispatcher::Instance().PostEvent<EventID::DevazActiveSkill>();
    EXPECT_EQ(run.enabled.back(), false) << "the button is disabled while it cools down";
    Frames(60);
    // One second is enough for the whole strike to drop, so this count can be compared with later
    // ones.
    const int strike = s->bombsReleased;
    EXPECT_GT(strike, 0);
    EventDispatcher::Instance().PostEvent<EventID::DevazActiveSkill>();
    Frames(60);
    EXPECT_EQ(s->bombsReleased, strike) << "pressing during the cooldown does nothing";
    // With the two seconds already stepped this makes 3590 frames, just under a minute; the next
    // 20 pass it.
    Frames(57 * 60 + 50);
    EXPECT_FALSE(s->isReadyBomb);
    Frames(20);
    EXPECT_TRUE(s->isReadyBomb);
    EXPECT_EQ(run.enabled.back(), true);
    // One update a second, each holding the elapsed fraction and the seconds left: it starts at 0
    // and 60, entry 30 has 30/60 = 0.5 and 30, and the last has 1 left.
    ASSERT_EQ(run.cooldown.size(), 60u);
    EXPECT_EQ(run.cooldown.front(), std::make_pair(0.0f, 60));
    EXPECT_FLOAT_EQ(run.cooldown[30].first, 0.5f);
    EXPECT_EQ(run.cooldown[30].second, 30);
    EXPECT_EQ(run.cooldown.back().second, 1);
    EventDispatcher::Instance().PostEvent<EventID::DevazActiveSkill>();
    Frames(60);
    // The counter runs on across strikes, so a second full strike doubles it.
    EXPECT_EQ(s->bombsReleased, 2 * strike) << "ready again after a minute";
}

// The skill's bomb falls through an upper floor onto the enemies below; the survival bomb goes
// off on that floor. Each enemy in reach takes the blast once, whatever its colliders.
TEST_F(Devaz0SkillsTest, TheSkillsBombFallsThroughUpperFloorsWhereTheSurvivalBombStops) {
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    engine::GameObject* upstairs = scene.CreateGameObject("Upstairs");
    upstairs->SetLayer(StaticValue::LAYER_GROUND());
    upstairs->SetTag(StaticValue::TAG_GROUND_UPSTAIRS);
    // The floor lies between the bomb, released at height 8, and the enemy below at the same x of
    // 10.
    upstairs->transform().SetPosition({10, 4});
    upstairs->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    upstairs->AddComponent<engine::BoxCollider2D>()->SetSize({6, 0.3f});
    Target* enemy = MakeTarget(10);
    // A second collider on the same enemy: if the blast counted colliders instead of enemies, he
    // would be hit twice.
    engine::GameObject* foot = scene.CreateGameObject("Foot");
    foot->SetParent(enemy->gameObject(), false);
    foot->SetLayer(StaticValue::LAYER_BODY_ENEMY());
    foot->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.2f});

    struct Case {
        const char* prefab;
        size_t hits;
    } cases[] = {{"Bullet/bomb_support_skill", 1}, {"Bullet/bomb_support_survival", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        // Both cases use the same enemy, so the hits of the first must not be counted in the
        // second.
        enemy->plain.clear();
        auto* bomb = ProjectilePools::Current().Take<FallingBomb>(c.prefab);
        ASSERT_NE(bomb, nullptr);
        bomb->Active({10, 8}, 60);
        // Waits at most 180 frames, three seconds, and stops as soon as the bomb has gone off.
        for (int i = 0; i < 180 && bomb->IsInFlight(); ++i) Frames(1);
        EXPECT_FALSE(bomb->IsInFlight()) << "it went off";
        EXPECT_EQ(enemy->plain.size(), c.hits);
        // front() on an empty vector is undefined, and the survival bomb leaves the list empty.
        if (!enemy->plain.empty()) {
            EXPECT_EQ(enemy->plain.front(), 60);
        }
    }
}

}  // namespace
}  // namespace game::test
