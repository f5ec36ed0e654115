// The kind tables: each row makes its kind from its template with the row's name and id and the
// template's statistics, and each kill posts the kind and then the row's tag, once per life.
#include <map>
#include <set>

#include "enemies/EnemyFixture.h"
#include "enemies/bosses/BossRoster.h"
#include "enemies/vehicles/VehicleRoster.h"

namespace enemies_test {
namespace {

// Checks the enemy, vehicle and boss tables against the objects their templates build, and the
// events a death sends out. SetUp subscribes to the general kill event and to the tagged ones, and
// the listeners append to one shared list, so a single comparison covers which events came, how
// often and in what order. The table test builds objects without spawning them; the kill test
// spawns real enemies and empties the list before each.
class RosterTest : public EnemyTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so the listeners are added to the dispatcher as it leaves
        // it.
        EnemyTest::SetUp();
        posts.clear();
        auto& bus = EventDispatcher::Instance();
        bus.RegisterListener<EventID::KillEnemy>(nullptr, [this](int id) { posts.push_back("kind " + std::to_string(id)); });
        Tag<EventID::KillEnemyRifle>();
        Tag<EventID::KillEnemyKnife>();
        Tag<EventID::KillEnemyGeneral>();
        Tag<EventID::KillEnemyGrenade>();
        Tag<EventID::KillEnemyFire>();
        Tag<EventID::KillEnemySniper>();
        Tag<EventID::KillEnemyTank>();
        Tag<EventID::KillEnemyFlying>();
    }
    // The event is a template argument because RegisterListener takes it at compile time; these
    // listeners take no payload, unlike the general kill event, which carries the kind's id.
    template <EventID E>
    void Tag() {
        EventDispatcher::Instance().RegisterListener<E>(nullptr, [this] { posts.emplace_back(EventName(E)); });
    }
    std::vector<std::string> posts;
};

TEST_F(RosterTest, EveryRowMakesItsKindFromItsTemplateWithTheRowsNameIdAndTheTemplatesStatistics) {
    // Declared outside both loops, so an id shared by two different tables is caught as well.
    std::set<int> ids;
    for (const auto* table : {&EnemyRoster::Kinds(), &VehicleRoster::Kinds(), &BossRoster::Kinds()}) {
        for (const EnemyKind& k : *table) {
            SCOPED_TRACE(k.typeName);
            EXPECT_TRUE(ids.insert(k.id).second) << "id " << k.id << " twice";
            std::unique_ptr<GameObject> built = engine::Templates::Build(k.templatePath);
            ASSERT_NE(built, nullptr);
            auto* e = built->GetComponent<BaseEnemy>();
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->TypeName(), k.typeName);
            // Compares addresses: the enemy must point at the table's own row, and an equal copy
            // would fail.
            EXPECT_EQ(e->kind(), &k);
            EXPECT_EQ(e->id, k.id);
            const std::string& path = e->Settings().statsPathFormat;
            ASSERT_FALSE(path.empty());
            // Fills the path format with level 1, so a row whose first-level statistics cannot be
            // loaded fails here.
            EXPECT_NE(StatsAssets::Load<SO_BaseUnitStats>(StaticValue::FormatPath(path, 1)), nullptr);
        }
    }
    // Stage data finds soldiers and vehicles by id; bosses by their own table.
    for (int id : {0, 12, 13, 102, 103}) EXPECT_EQ(EnemyRoster::Find(id)->id, id);
    EXPECT_EQ(EnemyRoster::Find(1000), nullptr);
    EXPECT_EQ(BossRoster::TemplatePath(1001), "Boss/boss_megatank");
    // An unknown boss id gives an empty path, not an error.
    EXPECT_EQ(BossRoster::TemplatePath(1002), "");
}

TEST_F(RosterTest, EachKillPostsTheKindThenItsTagOncePerLife) {
    struct Case {
        const char* templatePath;
        std::vector<std::string> expected;
    };
    // For the rifleman the full list is "kind 0" then "KillEnemyRifle"; swapped or repeated
    // entries fail as surely as missing ones.
    const Case cases[] = {
        {"Enemy/enemy_rifle", {"kind 0", "KillEnemyRifle"}},
        {"Enemy/enemy_general", {"kind 1", "KillEnemyGeneral"}},
        {"Enemy/enemy_grenade", {"kind 2", "KillEnemyGrenade"}},
        {"Enemy/enemy_knife", {"kind 3", "KillEnemyKnife"}},
        {"Enemy/enemy_sniper", {"kind 4", "KillEnemySniper"}},
        {"Enemy/enemy_fire", {"kind 5", "KillEnemyFire"}},
        {"Enemy/enemy_bazooka", {"kind 11"}},  // no tag of its own
        {"Enemy/Vehicles/enemy_tank", {"kind 102", "KillEnemyTank"}},
        {"Enemy/Vehicles/enemy_tank_cannon", {"kind 103", "KillEnemyTank"}},  // artillery counts as a tank
    };
    Ground();
    TestPlayer* p = Player({-25, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templatePath);
        posts.clear();
        BaseEnemy* e = Spawn(c.templatePath, {6, 0});
        ASSERT_NE(e, nullptr);
        AttackRecord shot = MakeAttack(p, 1e6f);
        // The first hit is lethal; the second hit and the direct Die must add nothing to the list.
        e->TakeDamage(*shot);
        e->TakeDamage(*shot);
        e->Die();  // reached again by another path
        EXPECT_EQ(posts, c.expected);
    }
}

}  // namespace
}  // namespace enemies_test
