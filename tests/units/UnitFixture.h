/*
 * Gives unit tests a scene whose units can hit each other, and a log of what those units ask of
 * the game around them. Unit builds a unit on a scene object, renews it and registers it; a record
 * handed to TestUnit's TakeDamage then passes through debuffs, hit points, death and the UnitDie
 * event. Calls made to CombatServices on the way become strings that a test counts by prefix. The
 * registry and services become current after the sandbox is set up and are withdrawn before it is
 * torn down.
 */
#pragma once
// The sandbox per test with a unit registry and recording combat services installed, and
// small units that take damage by the enemy rules (immortal, dead or attacker-dead records
// deal nothing; debuffs; hit points; UnitDie once).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/EventDispatcherExtension.h"
#include "foundation/StaticValue.h"
#include "profile/static/SO_BaseUnitStats.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "units/DebuffRules.h"
#include "units/UnitDieData.h"
#include "units/UnitRegistry.h"

namespace units_test {

using namespace game;
using engine::GameObject;
using engine::Vector2;

// Makes a new asset on each call, so units do not share one by accident. The critical rate
// defaults to 0, which keeps a test free of chance criticals unless it asks for them.
inline std::shared_ptr<SO_BaseUnitStats> MakeStats(float hp, float damage = 1, float moveSpeed = 3,
                                                   float attacksPerSecond = 2, float critRate = 0,
                                                   float critBonus = 0) {
    auto s = std::make_shared<SO_BaseUnitStats>();
    s->_hp = hp;
    s->_damage = damage;
    s->_moveSpeed = moveSpeed;
    s->_attackTimePerSecond = attacksPerSecond;
    s->_criticalRate = critRate;
    s->_criticalDamageBonus = critBonus;
    return s;
}

// Takes records like an enemy does.
class TestUnit : public BaseUnit {
public:
    std::shared_ptr<const SO_BaseUnitStats> asset = MakeStats(10);
    bool isFinalBoss = false;
    bool facingRight = true;
    std::vector<float> damageTaken;
    float stunnedFor = 0;
    int dieCount = 0;

    bool IsFacingRight() const override { return facingRight; }
    void LoadScriptableObject() override { baseStats = asset; }
    // Only notes the duration, so a test can read what the debuff asked for.
    void GetStun(float duration) override { stunnedFor = duration; }
    void ApplyDebuffs(AttackData& a) override { DebuffRules::ApplyToEnemy(a, *this, isFinalBoss); }
    void Die() override {
        ++dieCount;
        BaseUnit::Die();
    }
    void TakeDamage(AttackData& a) override {
        // Leaving when already dead is what keeps Die and the event to once per life, however many
        // hits follow.
        if (isImmortal || isDead || a.IsAttackerDead()) return;
        // Debuffs come before the damage is read because they change it in place, and the change
        // stays in the record for its next receiver.
        if (a.HasDebuffs()) ApplyDebuffs(a);
        // A debuff may have brought the damage down to 0; then no number is shown and no hit is
        // noted.
        if (a.damage > 0) {
            damageTaken.push_back(a.damage);
            ShowTextDamageTaken(a);
            stats.AdjustStats(-a.damage, StatsType::Hp);
        }
        if (stats.hp <= 0) {
            Die();
            // Sent after Die, so listeners meet a unit that has already gone through its death,
            // along with the record that killed it.
            PostEvent<EventID::UnitDie>(this, UnitDieData(this, &a));
        }
    }
    // Damage without a record: there is no attacker to check and no debuff to apply, and this path
    // shows no number and posts no UnitDie itself.
    void TakeDamage(float damage) override {
        if (isImmortal || isDead) return;
        damageTaken.push_back(damage);
        stats.AdjustStats(-damage, StatsType::Hp);
        if (stats.hp <= 0) Die();
    }
};

// What units send out is logged in order; what they ask for comes from the fields, which a test
// sets beforehand. Empty edges stand for a scene without a camera.
class RecordingServices : public CombatServices {
public:
    std::optional<CameraEdges> edges;
    GameMode mode = GameMode::Campaign;
    std::vector<std::string> events;  // "shake 0.15 0.2", "effect BulletImpactNormal", "sfx name", "text 12"
    std::vector<int> ammoShown;
    std::optional<int> storedAmmo;
    bool frozen = false;

    std::optional<CameraEdges> Edges() const override { return edges; }
    void AddShake(float amount, float duration) override {
        events.push_back("shake " + Short(amount) + " " + Short(duration));
    }
    void SpawnParticleEffect(EffectObjectName effect, engine::Vector3) override {
        events.push_back("effect " + std::string(EnumName(effect)));
    }
    void PlaySfx(std::string_view name, float) override { events.push_back("sfx " + std::string(name)); }
    void ShowDamageText(const AttackData& a, Vector2) override { events.push_back("damage " + Short(a.damage)); }
    void ShowText(std::string_view text, Vector2, engine::Color, float) override {
        events.push_back("text " + std::string(text));
    }
    void ShowCriticalMark(Vector2) override { events.push_back("critical"); }
    void UpdateGunTypeText(bool, int ammo) override { ammoShown.push_back(ammo); }
    GameMode Mode() const override { return mode; }
    std::optional<int> StoredGunAmmo(int) const override { return storedAmmo; }
    bool IsFreezeAllUnits() const override { return frozen; }

    // Matches the start of an entry, so "damage" counts hits of any size, but "text 1" would count
    // "text 12" too.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // to_string writes six decimals, so the trailing zeros go: 0.150000 becomes 0.15.
    static std::string Short(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        // Trimming stops at the point, so 10.000000 is "10." here and ends as 10 with its own zero
        // kept.
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

class UnitTest : public game::test::GameSandboxTest {
protected:
    explicit UnitTest(game::test::GamePart parts = game::test::GamePart::None) : GameSandboxTest(parts) {}
    void SetUp() override {
        GameSandboxTest::SetUp();
        UnitRegistry::SetCurrent(&registry);
        CombatServices::SetCurrent(&services);
        // The same seed before each test makes random draws repeat, whichever tests ran earlier.
        engine::Random::SeedAll(7);
    }
    void TearDown() override {
        UnitRegistry::ClearCurrent(&registry);
        CombatServices::ClearCurrent(&services);
        GameSandboxTest::TearDown();
    }

    static engine::Scene& scene() { return engine::SceneManager::ActiveScene(); }
    static void Frames(int n) {
        // Fixed steps of 1/60 s, so 30 frames are half a second of game time however fast the
        // machine is.
        for (int i = 0; i < n; ++i) engine::Runtime::Step(1.0 / 60.0);
    }

    // A unit object at `pos` with tag `tag`, registered, renewed to full health.
    template <class T = TestUnit>
    T* Unit(const std::string& name, Vector2 pos, const char* tag = StaticValue::TAG_ENEMY, float hp = 10) {
        GameObject* g = scene().CreateGameObject(name);
        g->SetTag(tag);
        g->transform().SetPosition(pos);
        T* u = g->AddComponent<T>();
        // Set before Active so that the renewal can fill the hit points from it. A type not
        // derived from TestUnit has no such field; it keeps its own statistics and hp is ignored.
        if constexpr (std::is_base_of_v<TestUnit, T>) u->asset = MakeStats(hp);
        u->Active(0, 1, pos);
        registry.AddUnit(u);
        return u;
    }

    SimpleUnitRegistry registry;
    RecordingServices services;
};

}  // namespace units_test
