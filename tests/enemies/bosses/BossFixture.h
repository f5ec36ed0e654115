#pragma once
// A boss arena: the enemy test level plus the boss components, camera edges, a recording boss
// panel and counters of the fight's bus events.
#include <string>

#include "enemies/EnemyFixture.h"
#include "enemies/bosses/BaseBoss.h"
#include "enemies/bosses/BossPanel.h"
#include "enemies/bosses/BossRoster.h"
#include "engine/resources/Templates.h"

namespace enemies_test {

class RecordingPanel : public BossPanel {
public:
    int icon = -1;
    float hp = -1;
    void SetIconBoss(int id) override { icon = id; }
    void UpdateHP(float f) override { hp = f; }
};

class BossTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Table tests set up again inside one test (the sandbox empties the bus): start from a clean count.
        events.clear();
        autoCloseInfo = true;
        BossPanel::SetCurrent(&panel);
        services.edges = CameraEdges{-12, 12, -2, 10};
        auto count = [this](const char* name) { return [this, name] { ++events[name]; }; };
        auto& bus = EventDispatcher::Instance();
        bus.RegisterListener<EventID::FinishStage>(nullptr, [this](float) { ++events["FinishStage"]; });
        bus.RegisterListener<EventID::FinalBossDie>(nullptr, [this](int) { ++events["FinalBossDie"]; });
        bus.RegisterListener<EventID::FinalBossStart>(nullptr, count("FinalBossStart"));
        bus.RegisterListener<EventID::RocketMegatankHitPlayer>(nullptr, count("Hit"));
        bus.RegisterListener<EventID::RocketMegatankMissPlayer>(nullptr, count("Miss"));
        // The HUD's introduction panel, closed at once.
        bus.RegisterListener<EventID::ShowInfoBossMegatron>(nullptr, [this] {
            ++events["ShowInfo"];
            if (autoCloseInfo) EventDispatcher::Instance().PostEvent<EventID::ShowInfoBossDone>(nullptr);
        });
    }
    void TearDown() override {
        BossPanel::ClearCurrent(&panel);
        EnemyTest::TearDown();
    }

    // The boss trigger's order: made, base point, activated, target, registered.
    template <class T>
    T* MakeBoss(int bossId, Vector2 spawn, Vector2 base, BaseUnit* target, int level = 1) {
        GameObject* go = engine::Templates::Instantiate(BossRoster::TemplatePath(bossId));
        EXPECT_NE(go, nullptr);
        if (go == nullptr) return nullptr;
        auto* boss = go->GetComponent<T>();
        EXPECT_NE(boss, nullptr);
        boss->SetBasePosition(base);
        boss->Active(bossId, level, spawn);
        boss->SetTarget(target);
        registry.AddUnit(boss);
        return boss;
    }
    static void SetHp(BaseUnit* u, float fraction) { u->stats.hp = u->stats.maxHp * fraction; }
    // Steps until `done` holds or the time runs out; answers whether it held.
    template <class F>
    static bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    int Events(const std::string& name) { return events[name]; }

    RecordingPanel panel;
    std::map<std::string, int> events;
    bool autoCloseInfo = true;
};

}  // namespace enemies_test
