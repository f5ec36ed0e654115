// The content checker on a copy of the real assets with one fault put in: it must name the
// file and the JSON path of the fault and fail.
#ifdef RUSHFIRE_CONTENT_CHECK
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct CheckRun {
    int status = -1;
    std::string output;
};

CheckRun Check(const fs::path& assets) {
    std::string command = std::string("\"") + RUSHFIRE_CONTENT_CHECK + "\" \"" + assets.string() + "\" 2>&1";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    run.status = pclose(pipe);
    return run;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file) << text;
}

class ContentCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("rushfire_content_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // The kinds' templates name their statistics assets.
        for (const char* dir : {"JSON", "Scriptable Object", "Enemy", "Boss"})
            fs::copy(fs::path(RUSHFIRE_ASSETS_DIR) / dir, root / dir, fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    static fs::path root;
};
fs::path ContentCheckTest::root;

TEST_F(ContentCheckTest, SoundCopyPasses) {
    CheckRun run = Check(root);
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ContentCheckTest, EachFaultIsNamedByFileAndPath) {
    struct Case {
        const char* file;
        std::function<void(const fs::path&)> corrupt;
        const char* expected;
    };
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
        std::string original = Read(file);
        c.corrupt(file);
        CheckRun run = Check(root);
        EXPECT_NE(run.status, 0) << c.file;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.file << "\n" << run.output;
        std::ofstream(file) << original;
    }
}

}  // namespace
#endif
