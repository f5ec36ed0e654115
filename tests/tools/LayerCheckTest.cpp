// The layer check on small trees made for each case: a planted upward include fails with its
// file and line, and so do a sibling include, an unplaced folder and link lines that break the
// order; a sound tree passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/layers/LayerRules.h"

namespace {

namespace fs = std::filesystem;

// Left and right share rank 2, which makes the sibling cases possible. The second table must be
// skipped: its rank 9 row has too few cells for a layer, and Check expects a parse without errors.
const char* kTable = R"(# Design

Some text.

| rank | library | folder | what it holds |
|---|---|---|---|
| 1 | low | src/low | the bottom |
| 2 | left | src/left | one side |
| 2 | right | src/right | the other side |
| 3 | top | src/top | the top |

| other | table |
|---|---|
| 9 | not a layer |
)";

// Each instance writes a sound tree to disk and deletes it when it goes, so a case can overwrite
// one file and see what that single change brings about.
class Tree {
public:
    Tree() {
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for trees within one process. A folder left by an earlier process with the same id
        // is cleared next.
        root_ = fs::temp_directory_path() / ("rushfire-layers-" + std::to_string(getpid()) + "-" + std::to_string(next_++));
        fs::remove_all(root_);
        Write("docs/architecture.md", kTable);
        Write("src/low/Low.h", "#pragma once\nint Low();\n");
        Write("src/low/Low.cpp", "#include \"low/Low.h\"\nint Low() { return 1; }\n");
        // engine_core has no row in the table, yet the sound tree must pass, so a link to a
        // library outside the table is no fault.
        Write("src/low/CMakeLists.txt", "rushfire_library(low DEPS engine_core)\n");
        // Neither the system header nor the include without a folder belongs to a row, and both
        // must go unreported.
        Write("src/left/Left.cpp", "#include \"low/Low.h\"\n#include <vector>\n#include \"Left.h\"\n");
        Write("src/left/Left.h", "#pragma once\n");
        // The comment line and the dependency list that runs over two lines check that the link
        // lines are not read one line at a time.
        Write("src/left/CMakeLists.txt", "# the left side\nrushfire_library(left DEPS low\n  PkgConfig::SDL2)\n");
        Write("src/right/Right.cpp", "#include \"low/Low.h\"\n");
        Write("src/right/CMakeLists.txt", "rushfire_library(right DEPS low)\n");
        // right/Right.h is never written, so the owner of an include has to come from its path and
        // not from a file found on disk.
        Write("src/top/Top.cpp", "#include \"left/Left.h\"\n#include \"right/Right.h\"\n");
        // Top.cpp includes left, so the tree is sound only if the name inside the generator
        // expression counts as a listed dependency.
        Write("src/top/CMakeLists.txt",
              "add_executable(top Top.cpp)\ntarget_link_libraries(top PRIVATE $<TARGET_NAME_IF_EXISTS:left> right)\n");
    }
    ~Tree() { fs::remove_all(root_); }
    void Write(const std::string& rel, const std::string& text) {
        // An ofstream makes no folders, so the parents come first. It truncates an existing file,
        // which is how a case replaces part of the sound tree.
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }
    // Reads the table back from disk, checks the tree against it and turns each violation into its
    // message. A parse error fails the test here but does not stop it.
    std::vector<std::string> Check() const {
        std::ifstream in(root_ / "docs/architecture.md");
        std::string md((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        layers::TableParse parsed = layers::ParseTable(md, "docs/architecture.md");
        EXPECT_TRUE(parsed.errors.empty());
        std::vector<std::string> out;
        for (const auto& v : layers::CheckTree(root_, parsed.table)) out.push_back(layers::Describe(v));
        return out;
    }

private:
    fs::path root_;
    static inline int next_ = 0;
};

TEST(LayerCheck, ASoundTreePasses) {
    Tree tree;
    EXPECT_EQ(tree.Check(), std::vector<std::string>{});
}

TEST(LayerCheck, EachPlantedFaultIsNamedWithItsFileAndLine) {
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        // The whole message, with the path relative to the tree's root. Include faults carry a
        // line number; link faults and a folder without a row name just the file.
        const char* expected;
    } cases[] = {
        {"an upward include", "src/low/Low.cpp", "#include \"low/Low.h\"\n// the top\n  #  include \"top/Top.h\"\n",
         "src/low/Low.cpp:3: low (rank 1) includes \"top/Top.h\" of top (rank 3), a library above it"},
        {"a sibling include", "src/right/Right.cpp", "#include \"low/Low.h\"\n#include \"left/Left.h\"\n",
         "src/right/Right.cpp:2: right (rank 2) includes \"left/Left.h\" of left (rank 2), a library beside it"},
        {"a folder with no row", "src/new/New.cpp", "int x;\n",
         "src/new/New.cpp: no row of the layer table holds this file's folder"},
        {"a link line upward", "src/right/CMakeLists.txt", "rushfire_library(right DEPS low top)\n",
         "src/right/CMakeLists.txt: right links top, a library above it"},
        {"an include not listed", "src/right/CMakeLists.txt", "rushfire_library(right DEPS engine_core)\n",
         "src/right/CMakeLists.txt: right includes low but does not list it among its dependencies"},
        {"a link line to a sibling", "src/left/CMakeLists.txt", "rushfire_library(left DEPS low right)\n",
         "src/left/CMakeLists.txt: left links right, a library beside it"},
        {"another library's link line", "src/top/CMakeLists.txt",
         "target_link_libraries(top PRIVATE left right)\ntarget_link_libraries(low PUBLIC m)\n",
         "src/top/CMakeLists.txt: links the library low, which belongs to its own folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each case keeps one planted fault from showing up in the next.
        Tree tree;
        tree.Write(c.file, c.text);
        std::vector<std::string> found = tree.Check();
        // Looks for the message among all that were found, because one change may cause several:
        // right linking top, for example, also lists a library it includes nothing of.
        EXPECT_NE(std::find(found.begin(), found.end(), c.expected), found.end()) << ::testing::PrintToString(found);
    }
}

TEST(LayerCheck, AListedLibraryThatIsNeverIncludedIsReported) {
    Tree tree;
    // This takes away right's sole include of low while its link line still lists low. The full
    // list is compared, so low's unused engine_core must stay unreported.
    tree.Write("src/right/Right.cpp", "int right;\n");
    EXPECT_EQ(tree.Check(), std::vector<std::string>{"src/right/CMakeLists.txt: right lists low but includes nothing of it"});
}

TEST(LayerCheck, BrokenTableRowsAreErrorsWithTheirLine) {
    // Each case's rows follow the header and the rule (lines 1 and 2).
    struct Case {
        const char* rows;
        const char* expected;
    } cases[] = {
        {"| x | a | src/a | |\n", "t.md:3: the rank \"x\" is not a whole number of 1 or more"},
        {"| 0 | a | src/a | |\n", "t.md:3: the rank \"0\" is not a whole number of 1 or more"},
        {"| 2 | a | lib/a | |\n", "t.md:3: a layer row names its library and a folder under src/"},
        {"| 1 | a | src/a | |\n| 1 | a | src/b | |\n", "t.md:4: the library a has a row already"},
        {"| 2 | a | src/a | |\n| 1 | b | src/b | |\n", "t.md:4: the rows go from the bottom up: rank 1 comes after rank 2"},
        {"| 1 | a |\n", "t.md:3: a layer row needs a rank, a library and a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        std::string md = std::string("| rank | library | folder | what |\n|---|---|---|---|\n") + c.rows;
        layers::TableParse parsed = layers::ParseTable(md, "t.md");
        // One bad row must give one error, with no follow-up errors. The assertion also guards the
        // index below.
        ASSERT_EQ(parsed.errors.size(), 1u) << ::testing::PrintToString(parsed.errors);
        EXPECT_EQ(parsed.errors[0], c.expected);
    }
    // With no header found there is no row to point at, so the message names the file alone.
    EXPECT_EQ(layers::ParseTable("no table here\n", "t.md").errors,
              std::vector<std::string>{"t.md: no table with the header | rank | library | folder |"});
}

TEST(LayerCheck, IncludesBelongToTheLongestFolderThatHoldsThem) {
    layers::LayerTable t;
    t.layers = {{1, "engine_core", "src/engine/core"}, {2, "engine_ui", "src/engine/ui"}, {3, "game", "src/game"}};
    ASSERT_NE(t.OwnerOfInclude("engine/ui/Widget.h"), nullptr);
    EXPECT_EQ(t.OwnerOfInclude("engine/ui/Widget.h")->target, "engine_ui");
    EXPECT_EQ(t.OwnerOfInclude("engine/core/deep/X.h")->target, "engine_core");
    // The path starts with the same letters as engine/ui but is another folder, so a match has to
    // end at a folder boundary.
    EXPECT_EQ(t.OwnerOfInclude("engine/uix/Widget.h"), nullptr);
    EXPECT_EQ(t.OwnerOfInclude("nlohmann/json.hpp"), nullptr);
    // Files are looked up with their src/ prefix, includes without it.
    EXPECT_EQ(t.OwnerOfFile("src/game/a/b.cpp")->target, "game");
}

}  // namespace
