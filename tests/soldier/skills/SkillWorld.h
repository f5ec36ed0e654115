#pragma once
// A small level for the soldier's skills: a floor, the HUD's buttons, a profile whose skill
// record the test writes before the soldier is made (he reads it once, at creation), and a run
// that records what the soldier shows on the HUD's skill button and as texts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Templates.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/StaticValue.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerDataLoader.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "profile/static/StaticDataLoader.h"
#include "soldier/DevazButtons.h"
#include "soldier/DevazRun.h"
#include "soldier/Devaz_0.h"
#include "soldier/SoldierScene.h"
#include "units/BaseUnit.h"
#include "units/CombatServices.h"
#include "units/UnitRegistry.h"

namespace game::test {

// What the soldier shows on the HUD, with a loadout of a knife and grenades.
class SkillRun : public DevazRun {
public:
    DevazLoadout Loadout() const override {
        DevazLoadout lo;
        lo.meleeWeaponId = 600;
        lo.grenadeId = 500;
        lo.grenadeQuantity = 9;
        lo.grenadeCooldown = 1;
        return lo;
    }
    void ConsumeGrenade(int /*grenadeId*/) override {}
    void SetSkillIcon(int skillId) override { icon = skillId; }
    void ShowSkillButton(bool shown) override { buttonShown = shown; }
    void EnableSkill(bool enabled) override { this->enabled.push_back(enabled); }
    void SetCooldownSkill(float fill, int secondsLeft) override { cooldown.emplace_back(fill, secondsLeft); }

    void Reset() {
        icon = -1;
        buttonShown = false;
        enabled.clear();
        cooldown.clear();
    }

    int icon = -1;
    bool buttonShown = false;
    std::vector<bool> enabled;
    std::vector<std::pair<float, int>> cooldown;
};

class TextServices : public CombatServices {
public:
    void ShowText(std::string_view text, engine::Vector2, engine::Color, float) override { texts.emplace_back(text); }
    int Count(std::string_view text) const {
        int n = 0;
        for (const auto& t : texts) n += t == text;
        return n;
    }
    std::vector<std::string> texts;
};

// A unit that only counts what reaches it.
class Target : public BaseUnit {
public:
    void TakeDamage(AttackData& a) override { hits.push_back(a); }
    void TakeDamage(float damage) override { plain.push_back(damage); }
    std::string_view TypeName() const override { return "Target"; }
    std::vector<AttackData> hits;
    std::vector<float> plain;
};

class SkillWorld : public GameSandboxTest {
protected:
    static constexpr int kDevazId = 0;

    SkillWorld() : GameSandboxTest(GamePart::Soldier) {}
    void SetUp() override {
        GameSandboxTest::SetUp();
        ASSERT_TRUE(StaticDataLoader::LoadStaticData());
        ASSERT_TRUE(GameData::Instance().staticDevazSkillData.has_value());
        savedSkillTable_ = *GameData::Instance().staticDevazSkillData;
        prefs_ = engine::Preferences::Open(temp_.Path());
        ProfileManager::Init("qjv", "Hw4RbLp8", &prefs_);
        ASSERT_TRUE(PlayerDataLoader::LoadPlayerData());
        OpenSoldierScene("SkillWorld");
        DevazRun::SetCurrent(&run);
        CombatServices::SetCurrent(&combat);
        UnitRegistry::SetCurrent(&units);
    }
    void TearDown() override {
        units.Clear();
        UnitRegistry::ClearCurrent(&units);
        CombatServices::ClearCurrent(&combat);
        DevazRun::ClearCurrent(&run);
        GameData::Instance().staticDevazSkillData = savedSkillTable_;
        ProfileManager::Clear();
        PlayerRecords::Instance().Clear();
        GameSandboxTest::TearDown();
    }

    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static engine::ScriptedInput& In() { return engine::Input::Scripted(); }

    // The player's skill record: every skill of the tree at 0 but `learned` (id -> level).
    static void Learn(const std::map<int, int>& learned) {
        PlayerDevazSkillData levels;
        for (int id = 0; id < kDevazSkillCount; ++id) levels[id] = 0;
        for (auto [id, level] : learned) levels[id] = level;
        PlayerRecords::Instance().playerDevazSkills.Put(kDevazId, std::move(levels));
    }
    // The static values of one skill, one per level.
    static void SetValues(int skillId, std::vector<float> values) {
        for (auto& s : *GameData::Instance().staticDevazSkillData)
            if (s.id == skillId) s.values = values;
    }
    static std::vector<float> Values(int skillId) {
        const StaticDevazSkillData* d = GameData::Instance().staticDevazSkillData->GetData(skillId);
        return d != nullptr ? d->values : std::vector<float>{};
    }

    // A new soldier (the last one goes) made after the record says `learned`.
    Devaz_0* Make(const std::map<int, int>& learned) {
        if (soldier != nullptr) {
            engine::DestroyImmediate(soldier->gameObject());
            soldier = nullptr;
        }
        run.Reset();
        combat.texts.clear();
        Learn(learned);
        engine::GameObject* go = engine::Templates::Instantiate("Devaz/devaz_0", nullptr, engine::Vector2{0, 0});
        if (go == nullptr) return nullptr;
        soldier = go->GetComponent<Devaz_0>();
        if (soldier == nullptr) return nullptr;
        soldier->Active(kDevazId, 1, {0, 0});
        Frames(30);  // lands and settles
        return soldier;
    }

    // An enemy at x with a box body, registered as a unit.
    Target* MakeTarget(float x, float y = 0.5f) {
        engine::GameObject* e = engine::SceneManager::ActiveScene().CreateGameObject("Enemy");
        e->SetTag(StaticValue::TAG_ENEMY);
        e->SetLayer(StaticValue::LAYER_BODY_ENEMY());
        e->transform().SetPosition({x, y});
        e->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
        e->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 1});
        Target* t = e->AddComponent<Target>();
        t->stats.hp = t->stats.maxHp = 1000;
        units.AddUnit(t);
        return t;
    }

    SkillRun run;
    TextServices combat;
    SimpleUnitRegistry units;
    Devaz_0* soldier = nullptr;

private:
    engine::test::TempFolder temp_;
    engine::Preferences prefs_;
    StaticDevazSkillTable savedSkillTable_;
};

}  // namespace game::test
