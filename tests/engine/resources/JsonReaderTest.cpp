// Reading tables: integer- and enumeration-keyed dictionaries, lists, records, and the paths
// of faults.
#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using engine::Json;
using engine::JsonError;

// Checks how JSON text becomes typed tables and how tables become text again. Small record types
// stand in for game data: their ReadJson and WriteJson overloads name the members, while
// ParseJsonKey and JsonKeyName turn enumeration keys from and into text. The tests feed these
// through the reader, the writer and the number checks, then compare values, whole fault messages
// and dumped text. Tests on the fixture point the resource root at the fixture folder first; the
// plain ones work from text in memory.
enum class Level { Normal = 0, Hard = 1, Crazy = 2 };
// A false answer is not yet a fault: the reader then tries the key as a decimal number, so "0"
// still becomes Normal, and "Insane" fails both ways.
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

// The gap before Gun makes its value, 3, differ from its position, so a key or member read by
// position would show up. No ParseJsonKey or JsonKeyName takes this type, which leaves it with
// decimal keys unless a parser is passed in.
enum class RewardKind { Coin = 0, Gem = 1, Gun = 3 };
struct Reward {
    RewardKind type = RewardKind::Coin;
    int value = 0;
};
// Field lets a member be absent, and the default in the struct then stands.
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
// The nested list comes back through the Reward overload, each step adding to the path, which is
// how a bad value ends up reported at /1/otherWayObtain/0/value.
void ReadJson(engine::JsonReader& r, const Json& j, GunRow& d) {
    r.Field(j, "id", d.id);
    r.Field(j, "gunName", d.gunName);
    r.Field(j, "isSpecialGun", d.isSpecialGun);
    r.Field(j, "damage", d.damage);
    r.Field(j, "upgradeInfo", d.upgradeInfo);
    r.Field(j, "otherWayObtain", d.otherWayObtain);
}

// The order of the Put calls is the order of members in the dumped text, which a test below
// compares character by character.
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
// Must stay the inverse of ParseJsonKey, or written keys will not read back.
std::string_view JsonKeyName(Level level) {
    switch (level) {
        case Level::Normal:
            return "Normal";
        case Level::Hard:
            return "Hard";
        case Level::Crazy:
            return "Crazy";
    }
    // Reached by a value outside the enumerators, such as static_cast<Level>(7). The empty name
    // makes the writer fall back to the decimal key "7".
    return "";
}

// Tables derive from a plain dictionary or list, as the game's do.
struct GunTable : std::map<int, GunRow> {};
struct GiftTable : std::vector<std::vector<Reward>> {};

class JsonReaderTest : public ::testing::Test {
protected:
    // The root has to be set before any resource is loaded by path.
    void SetUp() override { engine::Resources::SetRoot(RUSHFIRE_RESOURCE_FIXTURES); }
};

TEST_F(JsonReaderTest, IntegerKeyedTableReadsRecordsAndKeepsDefaults) {
    GunTable table;
    ASSERT_TRUE(engine::ReadJsonResource("JSON/Static Data/test_gun_data", table));
    ASSERT_EQ(table.size(), 2u);
    // The text key "100" has become the integer 100.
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
    // A std::map would sort 3 before 100, so it takes a list of pairs to show that 100 was written
    // first.
    std::vector<std::pair<int, GunRow>> ordered;
    ASSERT_TRUE(engine::ReadJsonInto(*doc, "test", ordered));
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0].first, 100);
    EXPECT_EQ(ordered[1].first, 3);
}

TEST_F(JsonReaderTest, EnumerationKeysByMemberNameOrDecimalValue) {
    std::map<Level, int> byLevel;
    // "Hard" and "Crazy" match by name; "0" matches none, is read as a number and lands on Normal.
    ASSERT_TRUE(engine::ReadJsonInto(Json::parse(R"({"Hard": 12, "0": 7, "Crazy": 20})"), "t", byLevel));
    EXPECT_EQ(byLevel, (std::map<Level, int>{{Level::Normal, 7}, {Level::Hard, 12}, {Level::Crazy, 20}}));

    // An explicit parser serves enumerations without ParseJsonKey.
    engine::JsonReader reader("t");
    std::map<RewardKind, int> byKind;
    // The parser answers nullopt for what it does not know. "Gem" is found by it, while "3" is
    // refused and then taken by value as Gun.
    auto parse = [](std::string_view n) { return n == "Gem" ? std::optional(RewardKind::Gem) : std::nullopt; };
    ASSERT_TRUE(reader.EnumKeyed(Json::parse(R"({"Gem": 5, "3": 1})"), byKind, parse));
    EXPECT_EQ(byKind, (std::map<RewardKind, int>{{RewardKind::Gem, 5}, {RewardKind::Gun, 1}}));
}

TEST_F(JsonReaderTest, AbsentAndNullListsReadAsEmptyAndNestedListsRead) {
    GiftTable gifts;
    // The null entry is kept as an empty list and not dropped, so the three entries keep their
    // places.
    ASSERT_TRUE(engine::ReadJsonInto(Json::parse(R"([[{"type": 1, "value": 5}], [], null])"), "gifts", gifts));
    ASSERT_EQ(gifts.size(), 3u);
    EXPECT_EQ(gifts[0][0].value, 5);
    EXPECT_TRUE(gifts[1].empty());
    EXPECT_TRUE(gifts[2].empty());

    engine::JsonReader reader("t");
    // Starts filled so that the check can tell a list that was cleared from one that was left
    // alone; a default Json is null.
    std::vector<int> list{1, 2};
    EXPECT_TRUE(reader.List(Json(), list));
    EXPECT_TRUE(list.empty());
    // Text keys are taken whole: neither the dot nor the slash splits them. A slash is escaped
    // only when the key becomes part of a fault's path.
    std::map<std::string, int> byText;
    ASSERT_TRUE(engine::ReadJsonInto(Json::parse(R"({"1.1": 3, "a/b": 4})"), "t", byText));
    EXPECT_EQ(byText.at("a/b"), 4);
}

TEST_F(JsonReaderTest, FaultsNameTheFileAndTheJsonPathAndChangeNothing) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each text holds one fault, at a different depth or of a different kind. The path counts list
    // entries from 0, so the "x" after 0 and 10 is /100/upgradeInfo/2. A fault in the document
    // itself has no path, as the last case shows.
    const Case cases[] = {
        {R"({"100": {"upgradeInfo": [0, 10, "x"]}})", "guns.json: /100/upgradeInfo/2: expected number, got string"},
        {R"({"abc": {}})", "guns.json: /abc: key \"abc\" is not an integer"},
        {R"({"1": {"id": 2.5}})", "guns.json: /1/id: expected integer, got 2.5"},
        {R"({"1": {"id": 3000000000}})", "guns.json: /1/id: number 3000000000 is out of range"},
        {R"({"1": {"id": -3000000000}})", "guns.json: /1/id: number -3000000000 is out of range"},
        {R"({"1": {"damage": 1e308}})", "guns.json: /1/damage: number 1e+308 is out of range"},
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
        // A row that was there before the read. After the fault it must be the table's only row,
        // so neither a cleared table nor a half-filled one passes.
        table[9].gunName = "kept";
        JsonError error;
        EXPECT_FALSE(engine::ReadJsonInto(Json::parse(c.json), "guns.json", table, &error));
        EXPECT_EQ(engine::FormatJsonError(error), c.expected);
        // Stops here on a wrong size, since at(9) below throws if the row is gone.
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table.at(9).gunName, "kept");
    }
    engine::JsonReader reader("t");
    std::map<Level, int> byLevel;
    // Calls the reader directly, so the fault is fetched from the reader itself after the failed
    // Read.
    EXPECT_FALSE(reader.Read(Json::parse(R"({"Insane": 1})"), byLevel));
    EXPECT_EQ(reader.error()->ToString(), "t: /Insane: unknown key \"Insane\"");
}

// Every number goes through one checked conversion: at the type's edge it is read, one past it
// is refused with the value named.
TEST(JsonNumbers, EachTypeTakesWhatFitsAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::string (*fault)(const Json&);
        const char* expected;  // empty: it fits
    };
    // Lambdas without captures convert to plain function pointers, which lets one table of cases
    // cover four number types.
    auto i32 = [](const Json& j) { return engine::JsonNumberFault<int>(j); };
    auto u32 = [](const Json& j) { return engine::JsonNumberFault<uint32_t>(j); };
    auto f32 = [](const Json& j) { return engine::JsonNumberFault<float>(j); };
    auto i64 = [](const Json& j) { return engine::JsonNumberFault<int64_t>(j); };
    // Pairs of neighbours pin the edges: 2147483647 fits an int and 2147483648 does not. A whole
    // number written with a fraction, 2147483647.0, still counts as an integer, while 2.5 does
    // not. For float only too large a size is refused: 1e-50 is below what a float can hold and is
    // accepted all the same.
    const Case cases[] = {
        {"2147483647", i32, ""},
        {"2147483648", i32, "number 2147483648 is out of range"},
        {"-2147483648", i32, ""},
        {"-2147483649", i32, "number -2147483649 is out of range"},
        {"2147483647.0", i32, ""},
        {"2147483648.0", i32, "number 2147483648.0 is out of range"},
        {"4294967296", i32, "number 4294967296 is out of range"},
        {"1e18", i32, "number 1e+18 is out of range"},
        {"1e308", i32, "number 1e+308 is out of range"},
        {"2.5", i32, "expected integer, got 2.5"},
        {"\"3\"", i32, "expected number, got string"},
        {"4294967295", u32, ""},
        {"4294967296", u32, "number 4294967296 is out of range"},
        {"-1", u32, "number -1 is out of range"},
        {"3.4e38", f32, ""},
        {"-3.4e38", f32, ""},
        {"3.5e38", f32, "number 3.5e+38 is out of range"},
        {"-1e308", f32, "number -1e+308 is out of range"},
        {"1e-50", f32, ""},
        {"9223372036854775807", i64, ""},
        {"18446744073709551615", i64, "number 18446744073709551615 is out of range"},
        {"9.3e18", i64, "number 9.3e+18 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.fault(Json::parse(c.text)), c.expected);
    }
    // The lowest int must come through unchanged, not just pass the check.
    EXPECT_EQ(engine::JsonNumberValue<int>(Json::parse("-2147483648")), std::numeric_limits<int>::min());
    // The same limit seen through the throwing call: 1e39 is past the largest float, about 3.4e38.
    EXPECT_THROW(engine::ReadJsonNumber<float>(Json::parse("1e39")), Json::type_error);
}

// A record's required members, numbers held to a range, and points.
struct Spawn {
    engine::Vector2 at;
    int level = 1;
    float rate = 0;
};
// Need refuses an absent or null member. The final true makes level required as well, though the
// struct gives it a default; rate, without it, may be left out and stays 0. Both ends of a range
// are allowed: level 20 and rate 100 are read, level 0 and rate -1 are refused.
void ReadJson(engine::JsonReader& r, const Json& j, Spawn& d) {
    r.Need(j, "at", d.at);
    r.FieldIn(j, "level", d.level, 1, 20, true);
    r.FieldIn(j, "rate", d.rate, 0.0f, 100.0f);
}

TEST(JsonReaderRecords, RequiredMembersRangesAndPointsNameTheirPath) {
    struct Case {
        const char* json;
        const char* expected;  // empty: read
    };
    // A point may be a pair or an object with x and y, and a fault inside it goes as deep as it
    // can: the second number of a pair is /0/at/1, but a pair with one number is a fault of the
    // point as a whole.
    const Case cases[] = {
        {R"([{"at": [1, 2], "level": 3}])", ""},
        {R"([{"at": {"x": 1, "y": 2}, "level": 20, "rate": 100}])", ""},
        {R"([{"level": 3}])", "s.json: /0: missing member \"at\""},
        {R"([{"at": null, "level": 3}])", "s.json: /0: missing member \"at\""},
        {R"([{"at": [1, 2]}])", "s.json: /0: missing member \"level\""},
        {R"([{"at": [1, 2], "level": 0}])", "s.json: /0/level: must lie in 1..20, not 0"},
        {R"([{"at": [1, 2], "level": 3, "rate": -1}])", "s.json: /0/rate: must lie in 0.0..100.0, not -1"},
        {R"([{"at": [1, 1e39], "level": 3}])", "s.json: /0/at/1: number 1e+39 is out of range"},
        {R"([{"at": [1], "level": 3}])", "s.json: /0/at: expected a point [x, y], got array"},
        {R"([{"at": {"x": 1}, "level": 3}])", "s.json: /0/at: missing member \"y\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<Spawn> spawns;
        JsonError error;
        bool read = engine::ReadJsonInto(Json::parse(c.json), "s.json", spawns, &error);
        EXPECT_EQ(read, std::string(c.expected).empty()) << error.ToString();
        if (!read) {
            EXPECT_EQ(error.ToString(), c.expected);
        }
    }
    // The cases above check only success and message, so the values themselves are checked once
    // here.
    std::vector<Spawn> spawns;
    ASSERT_TRUE(engine::ReadJsonInto(Json::parse(R"([{"at": {"x": 1, "y": 2}, "level": 4}])"), "s.json", spawns));
    EXPECT_EQ(spawns[0].at, (engine::Vector2{1, 2}));
    EXPECT_EQ(spawns[0].level, 4);
}

TEST_F(JsonReaderTest, ResourceFaultsAreLoggedWithTheFileName) {
    // The reads below pass no error object, so their faults are looked for in the log, and the
    // capture must exist before them.
    engine::LogCapture log;
    GunTable table;
    EXPECT_FALSE(engine::ReadJsonResource("JSON/Static Data/test_gun_bad", table));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "JSON/Static Data/test_gun_bad.json: /100/upgradeInfo/2: expected number, got string"));
    EXPECT_FALSE(engine::ReadJsonResource("JSON/Static Data/none", table));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "JSON/Static Data/none: no text resource"));
    // Neither the bad file nor the absent one left a row behind.
    EXPECT_TRUE(table.empty());
}

TEST_F(JsonReaderTest, WrittenRecordsReadBackInTheSameShape) {
    GunTable table;
    // The braces fill GunRow in the order its members are declared, so moving a member there
    // changes what this row means.
    table[100] = GunRow{100, "Kamikaze", true, 0.1f, {0, 150}, {{RewardKind::Gem, 5}}};
    // Only the name is set: the row's id stays 0 although its key is 3, as the key is not copied
    // into the record.
    table[3].gunName = "Rifle";
    Json written = engine::ToJson(table);
    // Key 3 comes first because the map is sorted. The float 0.1f must be written as 0.1, not as
    // the longer digits it has when widened to double.
    EXPECT_EQ(
        written.dump(),
        R"({"3":{"id":0,"gunName":"Rifle","isSpecialGun":false,"damage":0.0,"upgradeInfo":[],"otherWayObtain":[]},)"
        R"("100":{"id":100,"gunName":"Kamikaze","isSpecialGun":true,"damage":0.1,"upgradeInfo":[0,150],)"
        R"("otherWayObtain":[{"type":1,"value":5}]}})");
    GunTable back;
    ASSERT_TRUE(engine::ReadJsonInto(Json::parse(written.dump()), "t", back));
    // Compared exactly, with no tolerance: the short form 0.1 has to give back the very same
    // float.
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
    // Pairs are written in list order, 9 before 2, where a map would have sorted them.
    std::vector<std::pair<int, int>> pairs{{9, 1}, {2, 2}};
    EXPECT_EQ(engine::ToJson(pairs).dump(), R"({"9":1,"2":2})");
}

TEST(JsonPointer, EscapesTokensAndPlacesLibraryPathsUnderTheEntry) {
    // In a JSON pointer "/" separates tokens and "~" starts an escape, so inside a token they
    // become "~1" and "~0".
    EXPECT_EQ(engine::JsonPointerAppend("/a", "b/c~d"), "/a/b~1c~0d");
    try {
        // The value is read within the whole document, so the library's message already carries
        // the full path. The entry path passed to JsonErrorFromException must then not be put in
        // front a second time.
        Json doc = Json::parse(R"({"components": [{}, {"fireRate": "fast"}]})");
        (void)doc["components"][1]["fireRate"].get<float>();
        FAIL();
    } catch (const std::exception& e) {
        JsonError error = engine::JsonErrorFromException("Gun/gun_uzi.json", "/components/1", e);
        EXPECT_EQ(error.ToString(), "Gun/gun_uzi.json: /components/1/fireRate: type must be number, but is string");
    }
    try {
        // Here the library's path is only /fireRate, so the entry path has to be added to reach
        // the same pointer as above.
        Json copy = Json::parse(R"({"fireRate": "fast"})");  // a copy of the entry: paths start at it
        (void)copy["fireRate"].get<float>();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(engine::JsonErrorFromException("f", "/components/1", e).pointer, "/components/1/fireRate");
    }
}

}  // namespace
