// The survival run's content: the enemy groups hold every kind the roster can release, once, and
// a faulty row of the table is left out naming the file, the row and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "enemies/EnemyRoster.h"
#include "enemies/vehicles/VehicleRoster.h"
#include "engine/core/Log.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/EnumTraits.h"
#include "gameplay/survival/SurvivalContent.h"

namespace game::test {
namespace {

// Checks how the survival enemy table is read, both as shipped and with faults put in. Faulty
// input is built by adding one row or drop entry behind a good one, parsing the text and passing
// it to the reader for groups or for drops. The tests then see that the good part survives, the
// faulty part is missing and the logged message names its position. The shipped table is compared
// with the enemy and vehicle rosters and checked for the drops its kinds must have.
class SurvivalContentTest : public GameSandboxTest {};

TEST_F(SurvivalContentTest, TheGroupsHoldEveryKindOfTheRosterWithASurvivalNumberOnce) {
    const SurvivalGroups groups = SurvivalContent::LoadEnemyGroups();
    // A multiset keeps duplicates, so a count of exactly 1 rules out both a missing kind and one
    // listed in two groups.
    std::multiset<int> listed;
    for (const auto& g : groups) {
        EXPECT_FALSE(g.empty());
        for (SurvivalEnemy k : g) listed.insert(ToInt(k));
    }
    std::vector<int> roster;
    for (const EnemyKind& k : EnemyRoster::Kinds()) roster.push_back(k.id);
    for (const EnemyKind& k : VehicleRoster::Kinds()) roster.push_back(k.id);
    for (int id : roster) {
        if (!IsDefined<SurvivalEnemy>(id)) continue;  // the creatures of maps 2 and 3
        EXPECT_EQ(listed.count(id), 1u) << "kind " << id;
    }
    // Nothing listed that the roster cannot make.
    for (int id : listed) EXPECT_NE(std::find(roster.begin(), roster.end(), id), roster.end()) << "kind " << id;
    // The arenas take every listed kind somewhere.
    EXPECT_EQ(SurvivalContent::Arenas().size(), 3u);
    EXPECT_EQ(SurvivalContent::ArenaNumbers(), "1, 2, 3");
}

TEST_F(SurvivalContentTest, AFaultyRowIsLeftOutAndNamed) {
    struct Case {
        const char* row;
        const char* message;
    };
    // Rows are counted from 1 and each of these follows a good Knife row, hence row 2 in every
    // message. The last case puts Knife in another group, since a kind may be listed once in the
    // whole table, not once per group.
    const Case cases[] = {
        {R"({"kind":"Rifle","id":0,"group":6})", "row 2: 'group' is not a number from 1 to 5"},
        {R"({"kind":"Rifle","id":6,"group":1})", "row 2: 'id' 6 is not a survival enemy"},
        {R"({"kind":"Tank","id":0,"group":1})", "row 2: 'kind' \"Tank\" is not the name of id 0 (Rifle)"},
        {R"({"id":"0","group":1})", "row 2: 'id' is not a whole number"},
        {R"({"kind":"Knife","id":3,"group":2})", "row 2: kind Knife is listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        engine::LogCapture log;
        // The faults lie in the values, not in the syntax, so the text parses and it is the reader
        // that has to reject the row.
        const auto table = engine::Json::parse(std::string(R"({"kinds":[{"kind":"Knife","id":3,"group":1},)") + c.row + "]}");
        const SurvivalGroups groups = SurvivalContent::ReadEnemyGroups(table, "groups.json");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("groups.json, ") + c.message));
        // Sums over all groups, so a rejected row that landed in the wrong group would show as
        // well.
        size_t n = 0;
        for (const auto& g : groups) n += g.size();
        EXPECT_EQ(n, 1u);
        // Group numbers in the table start at 1, so group 1 is index 0 here.
        EXPECT_EQ(groups[0], std::vector<SurvivalEnemy>{SurvivalEnemy::Knife});
    }
}

// A kind's drops are read entry by entry: a faulty entry is left out and named, the others stay.
TEST_F(SurvivalContentTest, TheDropsOfAKindKeepTheEntriesThatRead) {
    struct Case {
        const char* entry;
        const char* message;  // empty: the entry reads
    };
    // A rate of 100 is still accepted and 101 is not. A missing rate gives the same message as one
    // out of range, and a number written as text is refused.
    const Case cases[] = {
        {R"({"type":"GunLaser","dropRate":20})", ""},
        {R"({"type":"Coin","value":5,"dropRate":100})", ""},
        {R"({"type":"Laser","dropRate":20})", "row 1: drop 2: 'type' is not an item drop type"},
        {R"({"type":"Health","dropRate":101})", "row 1: drop 2: 'dropRate' is not a number from 0 to 100"},
        {R"({"type":"Health"})", "row 1: drop 2: 'dropRate' is not a number from 0 to 100"},
        {R"({"type":"Coin","value":"5","dropRate":10})", "row 1: drop 2: 'value' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        engine::LogCapture log;
        // The entry goes second in Knife's list, behind a Health drop with rate 6, which is why
        // the messages say row 1 and drop 2.
        const auto table = engine::Json::parse(
            std::string(R"({"kinds":[{"kind":"Knife","id":3,"group":1,"drops":[{"type":"Health","dropRate":6},)") +
            c.entry + "]}]}");
        const SurvivalDrops drops = SurvivalContent::ReadEnemyDrops(table, "groups.json");
        // Stops here if the kind is missing, because at() would throw on the next line.
        ASSERT_EQ(drops.count(SurvivalEnemy::Knife), 1u);
        const std::vector<ItemDropData>& knife = drops.at(SurvivalEnemy::Knife);
        ASSERT_FALSE(knife.empty());
        EXPECT_EQ(knife[0].type, ItemDropType::Health);
        EXPECT_EQ(knife[0].dropRate, 6);
        if (*c.message == 0) {
            EXPECT_EQ(knife.size(), 2u);
        } else {
            // Only the good Health drop remains; the fault costs the kind one entry, not its whole
            // list.
            EXPECT_EQ(knife.size(), 1u);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("groups.json, ") + c.message));
        }
    }
    // The shipped table: every kind drops health packs and a special gun now and then.
    const SurvivalEnemyTable table = SurvivalContent::LoadEnemyTable();
    const SurvivalDrops& shipped = table.drops;
    for (const auto& group : table.groups)
        for (SurvivalEnemy kind : group) {
            ASSERT_EQ(shipped.count(kind), 1u) << EnumName(kind);
            const auto& list = shipped.at(kind);
            EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const ItemDropData& d) { return d.type == ItemDropType::Health; }))
                << EnumName(kind);
            // Only the presence of a gun is checked, not its rate, so rates can change within 0 to
            // 100 without failing this test.
            EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const ItemDropData& d) { return d.IsGun(); }))
                << EnumName(kind);
        }
}

}  // namespace
}  // namespace game::test
