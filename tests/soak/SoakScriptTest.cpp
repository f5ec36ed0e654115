// The soak command on a stand-in for the game that acts out each kind of ending by its stage:
// the summary must count and name every one, the exit status must tell a clean soak from one
// with faults, and the stages must come from the stage table's ids that have a map.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Answers like the game: one result line on standard output; the stage picks what it does.
const char* const kStandIn = R"sh(#!/usr/bin/env bash
stage="" difficulty="" seed=0 profile=""
while [ $# -gt 0 ]; do
  case "$1" in
    --stage) stage="$2"; shift ;;
    --difficulty) difficulty="$2"; shift ;;
    --seed) seed="$2"; shift ;;
    --profile-dir) profile="$2"; shift ;;
  esac
  shift
done
line() { echo "{\"result\":\"$1\",\"stage\":\"$stage\",\"difficulty\":\"$difficulty\",\"seed\":$seed,\"frames\":10$2}"; }
asanLog="$(echo "$ASAN_OPTIONS" | tr ':' '\n' | sed -n 's/^log_path=//p')"
case "$stage" in
  win) line win ;;
  lose) line lose ;;
  held) line timeout ',"ending":{"why":"frame limit","zone":4,"wayShut":true,"mainLeft":1,"x":80.50,"soldier":"alive","enemies":2,"nearest":[3.25,-1.50],"boss":"alive","bossHp":0.40,"stalled":31.5}' ;;
  segv) kill -SEGV $$ ;;
  hang) sleep 30 ;;
  report) echo "ERROR: AddressSanitizer: heap-use-after-free" >"$asanLog.$$"; kill -ABRT $$ ;;
  silent) exit 0 ;;
  fresh) if [ -d "$profile" ] && [ -z "$(ls -A "$profile")" ]; then touch "$profile/used"; line win; else line lose; fi ;;
esac
)sh";

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Soak {
    int exitCode = -1;
    std::string summary;  // what it printed
    fs::path out;
};

class SoakScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        dir_ = fs::path(tmp != nullptr ? tmp : "/tmp") / ("rushfire-soak-test-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        game_ = dir_ / "game";
        std::ofstream(game_) << kStandIn;
        fs::permissions(game_, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir_); }

    Soak Run(const std::string& args, const std::string& name) {
        Soak s;
        s.out = dir_ / name;
        const fs::path printed = dir_ / (name + ".txt");
        const std::string cmd = std::string("bash '") + RUSHFIRE_SOURCE_DIR + "/bench/soak/soak.sh' -b '" +
                                game_.string() + "' -o '" + s.out.string() + "' " + args + " >'" + printed.string() +
                                "' 2>&1";
        const int status = std::system(cmd.c_str());
        s.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        s.summary = Read(printed);
        return s;
    }

    fs::path dir_, game_;
};

TEST_F(SoakScriptTest, EveryEndingIsCountedAndNamed) {
    Soak s = Run("-P 4 -n 2 -t 2 -d normal -s 'win lose held segv hang report silent fresh'", "faults");
    EXPECT_EQ(s.exitCode, 1) << "crashes, a hang and a report fail the soak\n" << s.summary;
    const char* const expected[] = {
        "16 runs, 4 at a time",
        "wins 4, losses 2, other endings 10; crashes 4, hangs 2, sanitizer reports 2",
        "| normal | 16 | 4 | 2 | 10 |",
        "segv normal seed 1: exit status 139",
        "hang normal seed 2: hang (killed after 2 s)",
        "report normal seed 1: exit status 134",
        "report normal seed 1: sanitizer report",
        "held normal: frame limit, zone 4 (way shut, 1 main enemies left), soldier alive, boss alive: 2 runs",
        ("seed 1: x 80.50, 2 enemies alive (nearest at dx 3.25, dy -1.50), 31.5 s without getting further, "
         "boss health 0.40"),
        "segv normal: no result line: 2 runs",
        "silent normal: no result line: 2 runs",
        "heap-use-after-free",  // the report itself is shown
    };
    for (const char* e : expected) EXPECT_NE(s.summary.find(e), std::string::npos) << e << "\n" << s.summary;
    // A run that exits cleanly without a line is another ending, not a crash.
    EXPECT_EQ(s.summary.find("silent normal seed 1: exit status"), std::string::npos) << s.summary;
    // Every run's result line is kept, the runs in order.
    const std::string results = Read(s.out / "results.jsonl");
    EXPECT_NE(results.find("{\"result\":\"lose\",\"stage\":\"lose\",\"difficulty\":\"normal\",\"seed\":2,"),
              std::string::npos)
        << results;
    EXPECT_EQ(std::count(results.begin(), results.end(), '\n'), 8) << results;  // win, lose, held, fresh
}

TEST_F(SoakScriptTest, ACleanSoakPassesOnStagesThatHaveAMapAndFreshProfiles) {
    // The stage table names three stages; two have a map file.
    const fs::path assets = dir_ / "assets";
    fs::create_directories(assets / "JSON" / "Static Data");
    fs::create_directories(assets / "Map");
    std::ofstream(assets / "JSON" / "Static Data" / "static_campaign_stage_data.json")
        << R"([{"stageNameId": "fresh", "map": 1}, {"stageNameId": "lose", "map": 1}, {"stageNameId":"held","map":2}])";
    std::ofstream(assets / "Map" / "fresh.tmj") << "{}";
    std::ofstream(assets / "Map" / "held.tmj") << "{}";
    Soak s = Run("-P 2 -n 3 -f 5 -d 'normal crazy' -a '" + assets.string() + "'", "clean");
    EXPECT_EQ(s.exitCode, 0) << s.summary;
    const char* const expected[] = {
        "2 stages (fresh held) x 2 difficulties x 3 seeds = 12 runs",
        "wins 6, losses 0, other endings 6; crashes 0, hangs 0, sanitizer reports 0",
        "| normal | 6 | 3 | 0 | 3 |",
        "| crazy | 6 | 3 | 0 | 3 |",
        "held crazy: frame limit, zone 4",
        "seed 7: x 80.50",
    };
    for (const char* e : expected) EXPECT_NE(s.summary.find(e), std::string::npos) << e << "\n" << s.summary;
    EXPECT_EQ(s.summary.find("faults:"), std::string::npos) << s.summary;
}

}  // namespace
