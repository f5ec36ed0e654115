// Barrels going off among the main enemies of a zone: every enemy their blast kills dies once,
// is counted off its zone and leaves the registry, so the zone clears and the way on opens.
#include <map>

#include "engine/core/Log.h"
#include "enemies/EnemyFixture.h"
#include "level/Map.h"
#include "level/RunUnit.h"
#include "level/Zone.h"
#include "level/objects/DestructibleUnit.h"
#include "level/objects/LevelObjectServices.h"

namespace enemies_test {
namespace {

class BarrelServices : public LevelObjectServices {
public:
    explicit BarrelServices(SimpleUnitRegistry& r) : registry(r) {}
    void AddUnit(BaseUnit* u) override { registry.AddUnit(u); }
    void RemoveUnit(BaseUnit* u) override { registry.RemoveUnit(u); }
    SimpleUnitRegistry& registry;
};

// How many lines of the log read exactly `text`.
int Lines(const engine::LogCapture& log, std::string_view text) {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.text == text;
    return n;
}

class DestructibleZoneTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        LevelObjectServices::SetCurrent(&objects);
        Ground();
        // Deaths reach the map the way the run hands them on, and are tallied per unit.
        EventDispatcher::Instance().RegisterListener<EventID::UnitDie>(nullptr, [this](const UnitDieData& d) {
            BaseUnit* u = d.Unit();
            ++deaths[u];
            if (auto* ru = dynamic_cast<IRunUnit*>(u); ru != nullptr && map != nullptr) map->OnUnitDie(*ru, u);
        });
    }
    void TearDown() override {
        LevelObjectServices::ClearCurrent(&objects);
        EnemyTest::TearDown();
    }

    Zone* MakeZone(int id, float left, float right, bool final) {
        GameObject* g = scene().CreateGameObject("Zone " + std::to_string(id), map->gameObject());
        GameObject* ws = scene().CreateGameObject("WallStart", g);
        ws->transform().SetPosition({left, 0});
        GameObject* we = scene().CreateGameObject("WallEnd", g);
        we->transform().SetPosition({right, 0});
        auto* z = g->AddComponent<Zone>();
        z->id = id;
        z->isFinalZone = final;
        z->wallStart = engine::Handle<GameObject>(ws);
        z->wallEnd = engine::Handle<GameObject>(we);
        z->HideAll();
        map->mainZones.emplace_back(z);
        return z;
    }
    // Zone 1 spans 0..20 and zone 2 20..40 (the final one); `mains` lists the zone of each
    // main enemy of the spawn data.
    void MakeMap(std::vector<int> mains) {
        map = scene().CreateGameObject("Map")->AddComponent<Map>();
        MakeZone(1, 0, 20, false);
        MakeZone(2, 20, 40, true);
        auto data = std::make_shared<MapData>();
        for (int zone : mains) {
            EnemySpawnData e;
            e.zoneId = zone;
            e.isMainUnit = true;
            data->enemyData.push_back(e);
        }
        MapInitSettings settings;
        settings.data = data;
        map->Init(settings);
    }
    // A main enemy of the zone, as a campaign spawn would make it.
    BaseEnemy* MainEnemy(Vector2 at, int zone) {
        BaseEnemy* e = Spawn("Enemy/enemy_rifle", at);
        if (e == nullptr) return nullptr;
        EnemyPlacement p = e->Placement();
        p.zoneId = zone;
        p.isMainUnit = true;
        e->Place(p);
        return e;
    }
    // A barrel from the map's own template, its blast strong enough to kill.
    DestructibleUnit* Barrel(Vector2 at) {
        GameObject* g = engine::Templates::Instantiate("Objects/destructible_barrel");
        EXPECT_NE(g, nullptr);
        if (g == nullptr) return nullptr;
        g->transform().SetPosition(at);
        auto* d = g->GetComponent<DestructibleUnit>();
        auto st = std::make_shared<SO_BaseUnitStats>();
        st->_hp = 30;
        st->_damage = 5000;
        d->baseStats = st;
        return d;
    }
    void Shoot(DestructibleUnit* barrel) {
        AttackData shot(soldier, 100);
        barrel->TakeDamage(shot);
    }

    BarrelServices objects{registry};
    Map* map = nullptr;
    TestPlayer* soldier = nullptr;
    std::map<BaseUnit*, int> deaths;
};

TEST_F(DestructibleZoneTest, MainEnemiesKilledByABlastOrItsChainClearTheZoneOnce) {
    struct Case {
        const char* what;
        std::vector<float> barrels;  // x of each barrel; the first one is shot
        float enemy;                 // x of the main enemy
    } cases[] = {
        {"beside the shot barrel", {10}, 10.6f},
        {"beside the far barrel of a chain", {10, 10.8f}, 11.5f},
        {"between two barrels, in both blasts", {10, 11.2f}, 10.6f},
        {"beside the middle barrel of three, the others' blasts coming back round", {10, 10.8f, 11.6f}, 11.2f},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) {  // each case in a world of its own
            TearDown();
            SetUp();
            deaths.clear();
        }
        first = false;
        MakeMap({1, 1});
        soldier = Player({2, 0});
        std::vector<DestructibleUnit*> barrels;
        for (float x : c.barrels) barrels.push_back(Barrel({x, 0.4f}));
        BaseEnemy* shotDown = MainEnemy({4, 0}, 1);
        BaseEnemy* blasted = MainEnemy({c.enemy, 0}, 1);
        ASSERT_NE(blasted, nullptr);
        Frames(2);
        ASSERT_EQ(registry.GetUnit(barrels[0]->gameObject()), barrels[0]);
        Zone* zone = map->GetZone(1);
        ASSERT_TRUE(zone->IsWallEndShown()) << "locked while its main enemies live";

        shotDown->TakeDamage(shotDown->stats.hp);
        EXPECT_EQ(map->remainingMainUnit, 1);
        engine::LogCapture log;
        Shoot(barrels[0]);
        for (DestructibleUnit* b : barrels) {
            EXPECT_TRUE(b->isDead);
            EXPECT_FALSE(b->gameObject()->activeSelf());
            EXPECT_EQ(registry.GetUnit(b->gameObject()), nullptr) << "a barrel leaves the registry as it goes off";
        }
        EXPECT_TRUE(blasted->isDead);
        EXPECT_EQ(deaths[blasted], 1) << "one death, one UnitDie";
        EXPECT_EQ(map->remainingMainUnit, 0);
        EXPECT_EQ(Lines(log, "Main zone 1 clear, GO !"), 1);
        EXPECT_FALSE(zone->IsWallEndShown()) << "the way on opens";

        Seconds(3);  // the death animation ends and the enemy goes back to its pool
        EXPECT_EQ(registry.GetUnit(blasted->gameObject()), nullptr);
        EXPECT_EQ(deaths[blasted], 1);
        EXPECT_EQ(deaths.size(), 2u) << "no barrel, nor the soldier, posts a death";
    }
}

TEST_F(DestructibleZoneTest, AMainEnemyBlastedBeforeTheSoldierReachesItsZoneIsNotWaitedForThere) {
    MakeMap({1, 2});
    soldier = Player({2, 0});
    DestructibleUnit* barrel = Barrel({25, 0.4f});
    BaseEnemy* ahead = MainEnemy({25.6f, 0}, 2);
    MainEnemy({4, 0}, 1);
    Frames(2);
    Shoot(barrel);
    ASSERT_TRUE(ahead->isDead);
    EXPECT_EQ(map->remainingMainUnit, 1) << "zone 1 still waits on its own enemy";
    EXPECT_EQ(map->mainEnemies[2], 0);

    engine::LogCapture log;
    EventDispatcher::Instance().PostEvent<EventID::EnterZone>(nullptr, 2);
    EXPECT_TRUE(log.Contains("Zone 2 has no main enemy"));
    EXPECT_EQ(map->remainingMainUnit, 0);
    EXPECT_TRUE(map->IsStageFinished()) << "the final zone was already clear";
}

TEST_F(DestructibleZoneTest, AnEnemyAlreadyDeadInTheBlastIsNotKilledAgainWhileTheLiveOneIs) {
    MakeMap({1, 1});
    soldier = Player({2, 0});
    DestructibleUnit* barrel = Barrel({10, 0.4f});
    // The dead one lies in its death animation, its colliders dropped to the barrel's own layer.
    BaseEnemy* dead = MainEnemy({9.5f, 0}, 1);
    BaseEnemy* live = MainEnemy({10.5f, 0}, 1);
    Frames(2);
    dead->TakeDamage(dead->stats.hp);
    ASSERT_EQ(deaths[dead], 1);
    Frames(1);
    ASSERT_EQ(registry.GetUnit(dead->gameObject()), dead) << "still registered while it plays its death";

    engine::LogCapture log;
    Shoot(barrel);
    EXPECT_TRUE(live->isDead);
    EXPECT_EQ(deaths[dead], 1);
    EXPECT_EQ(deaths[live], 1);
    EXPECT_EQ(map->remainingMainUnit, 0);
    EXPECT_EQ(Lines(log, "Current zone 1 remaining 0 main unit"), 1);
    EXPECT_EQ(Lines(log, "Main zone 1 clear, GO !"), 1);
}

}  // namespace
}  // namespace enemies_test
