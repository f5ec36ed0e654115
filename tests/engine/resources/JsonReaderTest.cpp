// Reading tables: integer- and enumeration-keyed dictionaries, lists, records, and the paths
// of faults.
#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonWriter.h"

#include <gtest/gtest.h>

namespace {

using engine::Json;
using engine::JsonError;

enum class Level { Normal = 0, Hard = 1, Crazy = 2 };
bool ParseJsonKey(std::string_view name, Level& out) {
    if (name == "Normal")
        out = Level::Normal;
    else if (name == "Hard")
        out = Level::Hard;
    else if (name == "Crazy")
        out = Level::Crazy;
    else
        return false;
    return true;
}

enum class RewardKind { Coin = 0, Gem = 1, Gun = 3 };
struct Reward {
    RewardKind type = RewardKind::Coin;
    int value = 0;
};
void ReadJson(engine::JsonReader& r, const Json& j, Reward& d) {
    r.Field(j, "type", d.type);
    r.Field(j, "value", d.value);
}

struct GunRow {
    int id = 0;
    std::string gunName;
    bool isSpecialGun = false;
    float damage = 0;
    std::vector<int> upgradeInfo;
    std::vector<Reward> otherWayObtain;
};
void ReadJson(engine::JsonReader& r, const Json& j, GunRow& d) {
    r.Field(j, "id", d.id);
    r.Field(j, "gunName", d.gunName);
    r.Field(j, "isSpecialGun", d.isSpecialGun);
    r.Field(j, "damage", d.damage);
    r.Field(j, "upgradeInfo", d.upgradeInfo);
    r.Field(j, "otherWayObtain", d.otherWayObtain);
}

void WriteJson(Json& j, const Reward& d) {
    engine::Put(j, "type", d.type);
    engine::Put(j, "value", d.value);
}
void WriteJson(Json& j, const GunRow& d) {
    engine::Put(j, "id", d.id);
    engine::Put(j, "gunName", d.gunName);
    engine::Put(j, "isSpecialGun", d.isSpecialGun);
    engine::Put(j, "damage", d.damage);
    engine::Put(j, "upgradeInfo", d.upgradeInfo);
    engine::Put(j, "otherWayObtain", d.otherWayObtain);
}
std::string_view JsonKeyName(Level level) {
    switch (level) {
        case Level::Normal:
            return "Normal";
        case Level::Hard:
            return "Hard";
        case Level::Crazy:
            return "Crazy";
    }
    return "";
}

// Tables derive from a plain dictionary or list, as the game's do.
struct GunTable : std::map<int, GunRow> {};
struct GiftTable : std::vector<std::vector<Reward>> {};

class JsonReaderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(RUSHFIRE_RESOURCE_FIXTURES); }
};

TEST_F(JsonReaderTest, IntegerKeyedTableReadsRecordsAndKeepsDefaults) {
    GunTable table;
    ASSERT_TRUE(engine::ReadJsonResource("JSON/Static Data/test_gun_data", table));
    ASSERT_EQ(table.size(), 2u);
    const GunRow& kamikaze = table.at(100);
    EXPECT_EQ(kamikaze.gunName, "Kamikaze");
    EXPECT_TRUE(kamikaze.isSpecialGun);
    EXPECT_FLOAT_EQ(kamikaze.damage, 2.5f);
    EXPECT_EQ(kamikaze.upgradeInfo, (std::vector<int>{0, 150, 300}));
    ASSERT_EQ(kamikaze.otherWayObtain.size(), 1u);
    EXPECT_EQ(kamikaze.otherWayObtain[0].type, RewardKind::Gun);
    const GunRow& rifle = table.at(3);  // members left out keep their zero values
    EXPECT_FALSE(rifle.isSpecialGun);
    EXPECT_TRUE(rifle.upgradeInfo.empty());
    EXPECT_TRUE(rifle.otherWayObtain.empty());

    // The same object into pairs keeps the authored order.
    auto doc = engine::Resources::LoadJsonShared("JSON/Static Data/test_gun_data");
    std::vector<std::pair<int, GunRow>> ordered;
    ASSERT_TRUE(engine::ReadJsonInto(*doc, "test", ordered));
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0].first, 100);
    EXPECT_EQ(ordered[1].first, 3);
}

TEST_F(JsonReaderTest, EnumerationKeysByMemberNameOrDecimalValue) {
    std::map<Level, int> byLevel;
    ASSERT_TRUE(engine::ReadJsonInto(Json::parse(R"({"Hard": 12, "0": 7, "Crazy": 20})"), "t", byLevel));
    EXPECT_EQ(byLevel, (std::map<Level, int>{{Level::Normal, 7}, {Level::Hard, 12}, {Level::Crazy, 20}}));

    // An explicit parser serves enumerations without ParseJsonKey.
    engine::JsonReader reader("t");
    std::map<RewardKind, int> byKind;
    auto parse = [](std::string_view n) { return n == "Gem" ? std::optional(RewardKind::Gem) : std::nullopt; };
    ASSERT_TRUE(reader.EnumKeyed(Json::parse(R"({"Gem": 5, "3": 1})"), byKind, parse));
    EXPECT_EQ(byKind, (std::map<RewardKind, int>{{RewardKind::Gem, 5}, {RewardKind::Gun, 1}}));
}

TEST_F(JsonReaderTest, AbsentAndNullListsReadAsEmptyAndNestedListsRead) {
    GiftTable gifts;
    ASSERT_TRUE(engine::ReadJsonInto(Json::parse(R"([[{"type": 1, "value": 5}], [], null])"), "gifts", gifts));
    ASSERT_EQ(gifts.size(), 3u);
    EXPECT_EQ(gifts[0][0].value, 5);
    EXPECT_TRUE(gifts[1].empty());
    EXPECT_TRUE(gifts[2].empty());

    engine::JsonReader reader("t");
    std::vector<int> list{1, 2};
    EXPECT_TRUE(reader.List(Json(), list));
    EXPECT_TRUE(list.empty());
    std::map<std::string, int> byText;
    ASSERT_TRUE(engine::ReadJsonInto(Json::parse(R"({"1.1": 3, "a/b": 4})"), "t", byText));
    EXPECT_EQ(byText.at("a/b"), 4);
}

TEST_F(JsonReaderTest, FaultsNameTheFileAndTheJsonPathAndChangeNothing) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"100": {"upgradeInfo": [0, 10, "x"]}})", "guns.json: /100/upgradeInfo/2: expected number, got string"},
        {R"({"abc": {}})", "guns.json: /abc: key \"abc\" is not an integer"},
        {R"({"1": {"id": 2.5}})", "guns.json: /1/id: expected integer, got 2.5"},
        {R"({"1": {"id": 3000000000}})", "guns.json: /1/id: number 3000000000 is out of range"},
        {R"({"1": {"id": -3000000000}})", "guns.json: /1/id: number -3000000000 is out of range"},
        {R"({"1": {"isSpecialGun": 1}})", "guns.json: /1/isSpecialGun: expected boolean, got number"},
        {R"({"1": {"gunName": 7}})", "guns.json: /1/gunName: expected string, got number"},
        {R"({"1": {"otherWayObtain": {"type": 1}}})", "guns.json: /1/otherWayObtain: expected array, got object"},
        {R"({"1": {"otherWayObtain": [{"value": true}]}})",
         "guns.json: /1/otherWayObtain/0/value: expected number, got boolean"},
        {R"({"1": []})", "guns.json: /1: expected object, got array"},
        {R"([1])", "guns.json: expected object, got array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        GunTable table;
        table[9].gunName = "kept";
        JsonError error;
        EXPECT_FALSE(engine::ReadJsonInto(Json::parse(c.json), "guns.json", table, &error));
        EXPECT_EQ(engine::FormatJsonError(error), c.expected);
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table.at(9).gunName, "kept");
    }
    engine::JsonReader reader("t");
    std::map<Level, int> byLevel;
    EXPECT_FALSE(reader.Read(Json::parse(R"({"Insane": 1})"), byLevel));
    EXPECT_EQ(reader.error()->ToString(), "t: /Insane: unknown key \"Insane\"");
}

TEST_F(JsonReaderTest, ResourceFaultsAreLoggedWithTheFileName) {
    engine::LogCapture log;
    GunTable table;
    EXPECT_FALSE(engine::ReadJsonResource("JSON/Static Data/test_gun_bad", table));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "JSON/Static Data/test_gun_bad.json: /100/upgradeInfo/2: expected number, got string"));
    EXPECT_FALSE(engine::ReadJsonResource("JSON/Static Data/none", table));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "JSON/Static Data/none: no text resource"));
    EXPECT_TRUE(table.empty());
}

TEST_F(JsonReaderTest, WrittenRecordsReadBackInTheSameShape) {
    GunTable table;
    table[100] = GunRow{100, "Kamikaze", true, 0.1f, {0, 150}, {{RewardKind::Gem, 5}}};
    table[3].gunName = "Rifle";
    Json written = engine::ToJson(table);
    EXPECT_EQ(
        written.dump(),
        R"({"3":{"id":0,"gunName":"Rifle","isSpecialGun":false,"damage":0.0,"upgradeInfo":[],"otherWayObtain":[]},)"
        R"("100":{"id":100,"gunName":"Kamikaze","isSpecialGun":true,"damage":0.1,"upgradeInfo":[0,150],)"
        R"("otherWayObtain":[{"type":1,"value":5}]}})");
    GunTable back;
    ASSERT_TRUE(engine::ReadJsonInto(Json::parse(written.dump()), "t", back));
    EXPECT_EQ(back.at(100).damage, 0.1f);
    EXPECT_EQ(back.at(100).otherWayObtain[0].type, RewardKind::Gem);

    std::map<Level, int> byLevel{{Level::Hard, 2}};
    EXPECT_EQ(engine::ToJson(byLevel).dump(), R"({"Hard":2})");
    // A level the names do not know (a newer file's) keeps its number, and reads back.
    byLevel[static_cast<Level>(7)] = 3;
    EXPECT_EQ(engine::ToJson(byLevel).dump(), R"({"Hard":2,"7":3})");
    std::map<Level, int> levelsBack;
    ASSERT_TRUE(engine::ReadJsonInto(Json::parse(engine::ToJson(byLevel).dump()), "t", levelsBack));
    EXPECT_EQ(levelsBack, byLevel);
    std::map<RewardKind, int> byKind{{RewardKind::Gun, 1}};  // no names: decimal keys
    EXPECT_EQ(engine::ToJson(byKind).dump(), R"({"3":1})");
    std::vector<std::pair<int, int>> pairs{{9, 1}, {2, 2}};
    EXPECT_EQ(engine::ToJson(pairs).dump(), R"({"9":1,"2":2})");
}

TEST(JsonPointer, EscapesTokensAndPlacesLibraryPathsUnderTheEntry) {
    EXPECT_EQ(engine::JsonPointerAppend("/a", "b/c~d"), "/a/b~1c~0d");
    try {
        Json doc = Json::parse(R"({"components": [{}, {"fireRate": "fast"}]})");
        (void)doc["components"][1]["fireRate"].get<float>();
        FAIL();
    } catch (const std::exception& e) {
        JsonError error = engine::JsonErrorFromException("Gun/gun_uzi.json", "/components/1", e);
        EXPECT_EQ(error.ToString(), "Gun/gun_uzi.json: /components/1/fireRate: type must be number, but is string");
    }
    try {
        Json copy = Json::parse(R"({"fireRate": "fast"})");  // a copy of the entry: paths start at it
        (void)copy["fireRate"].get<float>();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(engine::JsonErrorFromException("f", "/components/1", e).pointer, "/components/1/fireRate");
    }
}

}  // namespace
