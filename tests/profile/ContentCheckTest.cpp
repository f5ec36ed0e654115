// The content checker on a copy of the real assets with one fault put in: it must name the
// file and the JSON path of the fault and fail. Its command line takes the game's form.
#ifdef RUSHFIRE_CONTENT_CHECK
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct CheckRun {
    // Holds the raw value from pclose, not the exit code. It stays at -1 when the checker could
    // not be started, which fails a check for 0 as well as one for exit code 1 or 2.
    int status = -1;
    std::string output;
};

CheckRun RunChecker(const std::string& arguments) {
    // The program's path is quoted here, but `arguments` goes to the shell as given, so callers
    // quote their own paths. The redirection merges the error stream into the pipe, where faults
    // can be found whichever stream they were printed on.
    std::string command = std::string("\"") + RUSHFIRE_CONTENT_CHECK + "\" " + arguments + " 2>&1";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    // Bytes are appended by count, so a report longer than the buffer arrives whole. The loop
    // reads to the end of the output before pclose, so the checker is not cut off while still
    // writing.
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    // Waits for the checker and returns a wait status with the exit code in its second byte. Exit
    // code 1 reads as 256, which is why the tests shift by 8 before comparing it.
    run.status = pclose(pipe);
    return run;
}

CheckRun Check(const fs::path& assets) {
    return RunChecker("\"" + assets.string() + "\"");
}

// Returns the whole text, or an empty string when the file cannot be opened, with no failure of
// its own.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Changes the first occurrence alone, so the JSON path a test expects must belong to that one.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    auto at = text.find(from);
    // Stops a row from passing on an unchanged file when the assets no longer hold the text. The
    // assertion leaves this function but not the calling test, which goes on with the failure
    // recorded.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The temporary stream is flushed and closed at the end of the statement, so the checker, a
    // separate process, sees the finished file.
    std::ofstream(file) << text;
}

class ContentCheckTest : public ::testing::Test {
protected:
    // Copies the assets once for the whole suite, since the copy is large work to repeat per test.
    // The price is that a test which changes a file must put it back, or the tests after it see
    // two faults.
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time out of one another's
        // folders. A folder left over under the same id is removed next.
        root = fs::temp_directory_path() / ("rushfire_content_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // The checker loads every kind of file the game does.
        fs::copy(fs::path(RUSHFIRE_ASSETS_DIR), root, fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    static fs::path root;
};
fs::path ContentCheckTest::root;

TEST_F(ContentCheckTest, SoundCopyPasses) {
    // The baseline for the fault tests: their failures mean something only if the unchanged copy
    // passes.
    CheckRun run = Check(root);
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ContentCheckTest, EachFaultIsNamedByFileAndPath) {
    struct Case {
        const char* file;
        std::function<void(const fs::path&)> corrupt;
        const char* expected;
    };
    // These rows work on the text as it stands on disk, so spacing and line breaks in the search
    // strings must match the assets. The row that removes a file expects the path without its
    // extension, and the last row leaves the JSON without its closing brace.
    const Case cases[] = {
        {"JSON/Static Data/static_rank_data.json",
         [](const fs::path& f) { Replace(f, "\"exp\": 150", "\"exp\": \"150\""); },
         "JSON/Static Data/static_rank_data.json: /1/exp: expected number, got string"},
        {"JSON/Static Data/static_devaz_skill_data.json",
         [](const fs::path& f) { Replace(f, "\"requireSkillId\": 0", "\"requireSkillId\": 99"); },
         "JSON/Static Data/static_devaz_skill_data.json: /1/requireSkillId: unknown prerequisite skill"},
        {"JSON/Static Data/static_gun_data.json",
         [](const fs::path& f) { Replace(f, "\"otherWayObtain\": [\n   4", "\"otherWayObtain\": [\n   3"); },
         "JSON/Static Data/static_gun_data.json: /1/otherWayObtain/0: unknown way to obtain 3"},
        {"Scriptable Object/Gun/Laser/gun_laser_lv4.json",
         [](const fs::path& f) { Replace(f, "\"_timeApplyDamage\"", "\"_timeApply\""); },
         "Scriptable Object/Gun/Laser/gun_laser_lv4.json: missing member \"_timeApplyDamage\""},
        {"Scriptable Object/Enemy/Enemy Tank/enemy_tank_lv20.json", [](const fs::path& f) { fs::remove(f); },
         "Scriptable Object/Enemy/Enemy Tank/enemy_tank_lv20"},
        {"JSON/Mix/rank_name.json", [](const fs::path& f) { std::ofstream(f) << "{\"1\": \"Recruit\""; },
         "JSON/Mix/rank_name.json"},
    };
    for (const auto& c : cases) {
        fs::path file = root / c.file;
        // Read before the fault goes in, because one of the rows deletes the file.
        std::string original = Read(file);
        c.corrupt(file);
        CheckRun run = Check(root);
        // A soft check, as is the next one, so the loop still reaches the line that restores the
        // file when the checker behaves differently.
        EXPECT_NE(run.status, 0) << c.file;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.file << "\n" << run.output;
        std::ofstream(file) << original;
    }
}

using Json = nlohmann::ordered_json;

// Parses, edits and writes back the file. The ordered JSON type keeps members in their file order,
// so the edit is the one difference in content even though the spacing changes.
void EditJson(const fs::path& file, const std::function<void(Json&)>& edit) {
    Json j = Json::parse(Read(file));
    edit(j);
    std::ofstream(file) << j.dump(1);
}

// The first object of `type` in a map (groups looked into), and its JSON pointer.
Json& MapObject(Json& map, const std::string& type, std::string& pointer) {
    // A depth-first search held in a std::function so that it can call itself. `at` is the JSON
    // pointer of the list being searched, and the result points into `map`, so it is good only
    // while the map is not restructured.
    std::function<Json*(Json&, const std::string&)> find = [&](Json& layers, const std::string& at) -> Json* {
        for (size_t i = 0; i < layers.size(); ++i) {
            Json& l = layers[i];
            std::string here = at + "/" + std::to_string(i);
            if (l.value("type", "") == "group")
                if (Json* o = find(l["layers"], here + "/layers")) return o;
            // Layers that hold no objects, such as groups already searched above, are passed over.
            // Indexing them by "objects" instead would add the member to the map.
            if (!l.contains("objects")) continue;
            for (size_t k = 0; k < l["objects"].size(); ++k)
                if (l["objects"][k].value("type", "") == type) {
                    // Written on a match alone. An object first in the third layer gives
                    // /layers/2/objects/0, and one inside a group has a further /layers/ step in
                    // the middle.
                    pointer = here + "/objects/" + std::to_string(k);
                    return &l["objects"][k];
                }
        }
        return nullptr;
    };
    Json* o = find(map["layers"], "/layers");
    // Throwing makes a row whose object type has gone from the map fail loudly, where an unedited
    // file would give a puzzling result.
    if (o == nullptr) throw std::runtime_error("no object of type " + type);
    return *o;
}

// Nested(2) gives [[]]: valid JSON at any depth, so a refusal is about the depth and not the
// syntax.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// One planted fault per row, each on the shipped copy: the checker fails and names the file,
// the JSON path and the fault.
TEST_F(ContentCheckTest, EachPlantedFaultIsNamedByFileAndPath) {
    struct Case {
        const char* what;
        const char* file;
        // Plants the fault in the file and answers the text the checker must print.
        std::function<std::string(const fs::path&)> plant;
    };
    // The object's place in the map is found during the edit, so the expected text cannot be
    // written in the table. The message is appended to the pointer found. The file name is fixed,
    // so this helper suits rows on Map/1.1.tmj.
    auto mapEdit = [](const char* type, std::function<void(Json&)> edit, std::string message) {
        // Captures by copy, because the returned function runs after mapEdit has returned and its
        // parameters are gone.
        return [=](const fs::path& f) {
            std::string pointer;
            // Fills `pointer` as a side effect, so it must run before the return below reads it.
            EditJson(f, [&](Json& m) { edit(MapObject(m, type, pointer)); });
            return "Map/1.1.tmj: " + pointer + message;
        };
    };
    auto write = [](std::string text, std::string expected) {
        return [=](const fs::path& f) {
            std::ofstream(f) << text;
            return expected;
        };
    };
    // The numbers sit just past a limit or far past it. A float ends near 3.4e38, so 3.5e38 fits a
    // double but not a float, and 4294967296 is 2 to the power 32, beyond a 32-bit int.
    const Case cases[] = {
        {"a huge width", "Map/1.1.tmj",
         mapEdit(
             "Ground", [](Json& o) { o["width"] = 1e308; }, "/width: number 1e+308 is out of range")},
        {"a width past float", "Map/1.1.tmj",
         mapEdit(
             "Ground", [](Json& o) { o["width"] = 3.5e38; }, "/width: number 3.5e+38 is out of range")},
        {"a negative size", "Map/1.1.tmj",
         mapEdit(
             "Ground", [](Json& o) { o["height"] = -32; }, "/height: must not be below 0")},
        {"an object id past int", "Map/1.1.tmj",
         mapEdit(
             "Ground", [](Json& o) { o["id"] = 4294967296; }, "/id: number 4294967296 is out of range")},
        {"a deleted object y", "Map/1.1.tmj",
         mapEdit(
             "Ground", [](Json& o) { o.erase("y"); }, ": missing member 'y'")},
        {"an empty map file", "Map/1.1.tmj", write("", "Map/1.1.tmj: parse error at line 1, column 1")},
        {"a zone without its id", "Map/1.1.tmj",
         [](const fs::path& f) {
             std::string pointer;
             // Takes the whole property list away, and the id with it. The checker names this
             // fault by the object's number and name, so the pointer filled in here is not used.
             EditJson(f, [&](Json& m) { MapObject(m, "Zone", pointer).erase("properties"); });
             return std::string("Map/1.1.tmj: object 22 'Zone 1': a zone needs the int property 'id'");
         }},
        {"a pack id past int", "JSON/Map Enemy Data/1.1.json",
         [](const fs::path& f) {
             // Small enough for a float but far too large for an int, so a range check made
             // against the wrong type would let it through.
             EditJson(f, [](Json& d) { d["enemyData"][0]["packId"] = 1e38; });
             return std::string("JSON/Map Enemy Data/1.1.json: /enemyData/0/packId: number 1e+38 is out of range");
         }},
        {"an item type past int", "JSON/Map Enemy Data/1.1.json",
         [](const fs::path& f) {
             EditJson(f, [](Json& d) {
                 d["enemyData"][0]["items"] = Json::parse(R"([{"type": 1e18, "value": 0, "dropRate": 5}])");
             });
             return std::string(
                 "JSON/Map Enemy Data/1.1.json: /enemyData/0/items/0/type: number 1e+18 is out of range");
         }},
        {"a deleted zone id", "JSON/Map Enemy Data/1.1.json",
         [](const fs::path& f) {
             EditJson(f, [](Json& d) { d["enemyData"][0].erase("zoneId"); });
             return std::string("JSON/Map Enemy Data/1.1.json: /enemyData/0: missing member \"zoneId\"");
         }},
        {"an enemy in a zone the map lacks", "JSON/Map Enemy Data/1.1.json",
         [](const fs::path& f) {
             // A fault between two files: the map is untouched, and the report must name the enemy
             // data that refers to the unknown zone.
             EditJson(f, [](Json& d) { d["enemyData"][0]["zoneId"] = 9; });
             return std::string("JSON/Map Enemy Data/1.1.json: /enemyData/0/zoneId: 9 is no zone of Map/1.1.tmj");
         }},
        {"a deleted pass phrase", "config.json",
         [](const fs::path& f) {
             EditJson(f, [](Json& c) { c.erase("profilePassPhrase"); });
             return std::string("config.json: /profilePassPhrase: missing member \"profilePassPhrase\"");
         }},
        {"a negative speed", "Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv1.json",
         [](const fs::path& f) {
             EditJson(f, [](Json& s) { s["_moveSpeed"] = -2; });
             return std::string(
                 "Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv1.json: /_moveSpeed: must not be below 0");
         }},
        {"a negative speed on a map object", "Map/1.5.tmj",
         [](const fs::path& f) {
             std::string pointer;
             EditJson(f, [&](Json& m) {
                 // Map properties are a list of name and value records, so the speed is searched
                 // for by name. If the object had no such property nothing would be changed, and
                 // the row would fail for lack of a fault.
                 for (Json& p : MapObject(m, "Elevator", pointer)["properties"])
                     if (p["name"] == "moveSpeed") p["value"] = -1.5;
             });
             return std::string("Map/1.5.tmj: object 17 'Canyon lift': property 'moveSpeed' must be above 0");
         }},
        {"a negative speed in a template", "Bullet/bullet_shotgun.json",
         [](const fs::path& f) {
             // The index is the component's position in the shipped template, so reordering its
             // components means changing both the edit and the expected path.
             EditJson(f, [](Json& t) { t["components"][3]["moveSpeed"] = -5; });
             return std::string("Bullet/bullet_shotgun.json: /components/3/moveSpeed: moveSpeed must not be below 0");
         }},
        {"a negative collider size in a template", "Objects/destructible_barrel.json",
         [](const fs::path& f) {
             EditJson(f, [](Json& t) { t["components"][0]["size"] = Json::parse("[-0.8, 0.8]"); });
             return std::string("Objects/destructible_barrel.json: /components/0/size: size must not be below 0");
         }},
        {"a colour as an object in a template", "Objects/destructible_barrel.json",
         [](const fs::path& f) {
             EditJson(f, [](Json& t) { t["components"][1]["color"] = Json::parse(R"({"x": 1})"); });
             return std::string("Objects/destructible_barrel.json: /components/1/color: colour object has only");
         }},
        {"a colour as an object in a screen", "UI/Menu/Dialog.json",
         [](const fs::path& f) {
             EditJson(f, [](Json& t) { t["color"] = Json::object(); });
             return std::string("UI/Menu/Dialog.json: /color: expected a colour");
         }},
        {"a broken screen", "UI/Hud/Pause.json",
         [](const fs::path& f) {
             EditJson(f, [](Json& t) { t["children"] = "none"; });
             return std::string("UI/Hud/Pause.json: /children: expected a list of widgets");
         }},
        {"a broken skeleton", "Skeleton/enemy_rifle.json",
         [](const fs::path& f) {
             EditJson(f, [](Json& s) { s["bones"][1]["parent"] = "tail"; });
             return std::string("Skeleton/enemy_rifle.json: /bones/1/parent: unknown bone \"tail\"");
         }},
        {"a broken template", "Enemy/enemy_knife.json",
         [](const fs::path& f) {
             EditJson(f, [](Json& t) { t["components"][0]["type"] = "NoSuchPart"; });
             return std::string("Enemy/enemy_knife.json: /components/0/type: unknown component type \"NoSuchPart\"");
         }},
        {"a template nested deep", "Enemy/enemy_marine.json",
         write("{\"children\": " + Nested(10000) + "}", "Enemy/enemy_marine.json: nested deeper than 256 levels")},
        {"a skeleton nested deep", "Skeleton/enemy_sniper.json",
         write(Nested(10000), "Skeleton/enemy_sniper.json: nested deeper than 256 levels")},
        {"a gun statistics file nested deep", "Scriptable Object/Gun/AWP/gun_awp_lv1.json",
         write(Nested(10000), "Scriptable Object/Gun/AWP/gun_awp_lv1.json: nested deeper than 256 levels")},
        {"a missing sound the game names", "Audio/sfx_bazooka.ogg",
         [](const fs::path& f) {
             // The fault lies in a missing file, but the report names the template that asks for
             // the sound, since that is where the name can be followed.
             fs::remove(f);
             return std::string("Enemy/enemy_bazooka.json: /components/2/soundAttack: no sound \"sfx_bazooka\"");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path file = root / c.file;
        // Checked before planting, because writing text to a path that does not exist would create
        // the file and hide a wrong name in the table.
        ASSERT_TRUE(fs::exists(file)) << c.file;
        std::string expected = c.plant(file);
        CheckRun run = Check(root);
        // Demands exit code 1 exactly, not just a failure. A checker that crashed, for instance on
        // the text nested 10000 deep, would not pass as one that refused the file.
        EXPECT_EQ(run.status >> 8, 1) << run.output;
        EXPECT_NE(run.output.find(expected), std::string::npos) << "expected: " << expected << "\n" << run.output;
        // Restores the exact bytes from the shipped assets, which also brings back a deleted file.
        // Overwriting must be asked for, as copy_file reports an error when the target exists.
        fs::copy_file(fs::path(RUSHFIRE_ASSETS_DIR) / c.file, file, fs::copy_options::overwrite_existing);
    }
}

TEST_F(ContentCheckTest, TakesTheGamesOptionsAndTheFolderAlone) {
    EXPECT_EQ(RunChecker("--assets \"" + root.string() + "\"").status, 0);
    CheckRun help = RunChecker("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--assets DIR"), std::string::npos) << help.output;
    // Exit code 2 marks a command line that cannot be used, apart from the 1 given for faulty
    // content.
    EXPECT_EQ(RunChecker("--assets").status >> 8, 2) << "a missing value";
    EXPECT_EQ(RunChecker("--folder x").status >> 8, 2) << "an unknown option";
    // The folder name has spaces in it, so this also passes through the quoting in Check.
    EXPECT_NE(Check(root / "no such folder").status, 0);
}

}  // namespace
#endif
