// The later stages of map 1 load whole: their maps, their spawn data and the kinds they name.
#include "enemies/EnemyFixture.h"
#include "enemies/bosses/BossRoster.h"
#include "enemies/vehicles/VehicleRoster.h"
#include "level/Map.h"
#include "level/MapLoader.h"
#include "level/Zone.h"

namespace enemies_test {
namespace {

// Loads stages 1.4 to 1.8 in turn and checks each map against its JSON spawn data, then looks up
// the boss and enemy ids in the rosters. Jets and aircraft are totalled over all five stages,
// since not every stage has to contain them.
class Map1StagesTest : public EnemyTest {};

TEST_F(Map1StagesTest, EveryStageLoadsWithOneFinalZoneAndKnownKinds) {
    const struct {
        const char* stage;
        int bossId;
    } stages[] = {{"1.4", StaticValue::ID_BOSS_MEGATANK}, {"1.5", 0}, {"1.6", 0}, {"1.7", 0},
                  {"1.8", StaticValue::ID_BOSS_MEGATRON}};
    int jets = 0, aircraft = 0;
    for (const auto& s : stages) {
        Map* map = MapLoader::Load(std::string("Map/") + s.stage);
        ASSERT_NE(map, nullptr) << s.stage;
        EXPECT_EQ(map->stageNameId, s.stage);
        jets += map->isDevazStartOnJet;
        int finals = 0;
        // Zone references that resolve to nothing are skipped, so an empty slot is not counted as
        // a final zone.
        for (const auto& z : map->mainZones)
            if (Zone* zone = z.Get()) finals += zone->isFinalZone;
        EXPECT_EQ(finals, 1) << s.stage;
        auto data = LoadMapData(std::string("JSON/Map Enemy Data/") + s.stage);
        ASSERT_TRUE(data.has_value()) << s.stage;
        EXPECT_EQ(data->bossData.bossId, s.bossId) << s.stage;
        // An id of 0 stands for a stage without a boss, so there is no template to look up.
        if (s.bossId != 0) {
            EXPECT_FALSE(BossRoster::TemplatePath(s.bossId).empty());
        }
        aircraft += static_cast<int>(data->bomberData.size() + data->helicopterData.size());
        for (const auto& e : data->enemyData)
            EXPECT_TRUE(EnemyRoster::Find(e.id) != nullptr || !VehicleRoster::TemplatePath(e.id).empty())
                << s.stage << " id " << e.id;
        // The map is removed and a frame stepped before the next load, so that the stages do not
        // pile up in one scene.
        engine::Destroy(map->gameObject());
        Frames(1);
    }
    EXPECT_GE(jets, 1);
    EXPECT_GE(aircraft, 4);
}

}  // namespace
}  // namespace enemies_test
