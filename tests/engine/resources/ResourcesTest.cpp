// Resource paths to files, refused escapes, text and JSON loading, listing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::ResourceKind;
using engine::Resources;

namespace {

// Exercises the static Resources interface against a folder of fixture files: finding a file from
// a path without extension, refusing paths that climb out, loading and caching, reporting faults
// and listing. The root and the document cache are shared by the whole process, so the fixture
// sets the root around each test. Faults are observed either through a LogCapture or through an
// error object passed by the caller. The nesting test stands apart and needs no files.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(RUSHFIRE_RESOURCE_FIXTURES); }
    void TearDown() override { Resources::SetRoot(RUSHFIRE_RESOURCE_FIXTURES); }
    // The guard keeps "nothing found" as an empty string instead of making an empty path relative.
    // generic_string writes forward slashes on every platform, which the expected names rely on.
    static std::string Relative(const std::filesystem::path& p) {
        return p.empty() ? "" : p.lexically_relative(Resources::Root()).generic_string();
    }
};

TEST_F(ResourcesTest, ResolvesTheFirstExistingExtensionOfTheKind) {
    struct Case {
        const char* path;
        ResourceKind kind;
        const char* file;  // relative to the root; "" when none
    };
    // The kind decides which extensions are tried and in which order, so the same path can succeed
    // as one kind and fail as another. An extension written in the path is accepted only if it
    // belongs to the kind: arena.tmj is text, pic.bmp is not.
    const Case cases[] = {
        {"Order/both", ResourceKind::Text, "Order/both.json"},  // .json before .txt
        {"Order/only_txt", ResourceKind::Text, "Order/only_txt.txt"},
        {"Order/arena", ResourceKind::Text, "Order/arena.tmj"},
        {"Order/only_txt", ResourceKind::Template, ""},  // templates are .json only
        {"Order/both", ResourceKind::Stats, "Order/both.json"},
        {"Order/pic", ResourceKind::Image, "Order/pic.png"},  // .png before .bmp
        {"Order/icon", ResourceKind::Image, "Order/icon.bmp"},
        {"Order/music", ResourceKind::Sound, "Order/music.ogg"},  // .ogg before .wav
        {"Order/shot", ResourceKind::Sound, "Order/shot.wav"},
        {"Order/pic", ResourceKind::Sound, ""},
        {"Order/nothing", ResourceKind::Text, ""},
        {"Order", ResourceKind::Text, ""},                           // a folder is not a resource
        {"Order/arena.tmj", ResourceKind::Text, "Order/arena.tmj"},  // named with its extension
        {"Order/pic.bmp", ResourceKind::Text, ""},                   // ...of another kind
        {"./Order//both", ResourceKind::Text, "Order/both.json"},
        {"JSON/Static Data/test_gun_data", ResourceKind::Text, "JSON/Static Data/test_gun_data.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Relative(Resources::Resolve(c.path, c.kind)), c.file);
        // Exists has to agree with Resolve in each case, so its expected answer is derived from
        // the same column.
        EXPECT_EQ(Resources::Exists(c.path, c.kind), *c.file != '\0');
    }
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefusedAndLogged) {
    // The first one names a real file: tests/engine/resources/CMakeLists.txt.
    const char* attempts[] = {"../../engine/resources/CMakeLists",
                              "Order/../../resources/Order/both",
                              "Order\\..\\..\\resources\\Order\\both",
                              "/etc/hostname",
                              "\\etc\\hostname",
                              "C:/Windows/win"};
    for (const char* path : attempts) {
        SCOPED_TRACE(path);
        // A new capture for each path, so an earlier refusal cannot satisfy the log check of a
        // later one.
        LogCapture log;
        EXPECT_TRUE(Resources::Resolve(path, ResourceKind::Text).empty());
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_FALSE(Resources::IsSafePath(path));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused resource path"));
    }
    EXPECT_TRUE(Resources::IsSafePath("Order/..x/both"));  // only whole ".." segments climb
}

TEST_F(ResourcesTest, LoadsTextAndJsonAndCachesDocumentsUntilCleared) {
    // The line end is part of the text and is not trimmed.
    EXPECT_EQ(Resources::LoadText("Order/only_txt"), "only text\n");
    EXPECT_EQ(Resources::LoadText("Order/bom"), "{\"bom\": true}\n");  // byte order mark dropped

    auto first = Resources::LoadJsonShared("Order/both");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["from"], "json");
    // Compares pointers: the second load must hand out the same document, not an equal one.
    EXPECT_EQ(Resources::LoadJsonShared("Order/both"), first);
    // LoadJson gives the caller a document of its own, so here the contents are compared.
    std::optional<engine::Json> copy = Resources::LoadJson("Order/both");
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(*copy, *first);
    Resources::ClearCache();
    // first still holds the old document, so its address cannot be reused, and a different pointer
    // proves that the file was loaded again.
    EXPECT_NE(Resources::LoadJsonShared("Order/both"), first);
}

TEST_F(ResourcesTest, FailuresAnswerNoneAndNameTheFileAndPosition) {
    {
        // Each capture has its own block, so the entries counted here do not mix with those of the
        // checks that follow.
        LogCapture log;
        EXPECT_EQ(Resources::LoadJsonShared("Bad/broken"), nullptr);
        EXPECT_FALSE(Resources::LoadJson("Bad/broken").has_value());
        // One error for each of the two loads: a failed document is reported again on the next
        // try.
        ASSERT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_TRUE(log.Entries()[0].text.starts_with("Bad/broken.json: parse error at line 3, column 14"))
            << log.Entries()[0].text;
    }
    {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText("Order/nothing").has_value());
        // No file was found, so the message can only quote the path that was asked for.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Order/nothing\""));
    }
    // A caller that reports for itself gets the fault instead of the log.
    LogCapture log;
    engine::JsonError error;
    EXPECT_EQ(Resources::LoadJsonShared("Bad/broken", ResourceKind::Text, &error), nullptr);
    // With an error object passed in, the fault must not be logged as well.
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(error.file, "Bad/broken.json");
    EXPECT_EQ(error.pointer, "");
    EXPECT_NE(error.message.find("line 3, column 14"), std::string::npos) << error.message;
    // Empty text is a fault too, not an empty document. The error object is used again, so the
    // file name checked next also shows that the old fault was replaced.
    EXPECT_EQ(Resources::ParseJson("", "empty.json", &error), nullptr);
    EXPECT_EQ(error.file, "empty.json");
}

// Brackets are counted outside strings only; past the limit the text is refused unparsed, so no
// recursive walk of the document can run out of stack.
TEST(JsonNesting, DepthPastTheLimitIsRefusedBeforeParsing) {
    // Wraps the inner text in depth pairs of brackets: depth 2 around "1" gives [[1]].
    auto nested = [](int depth, const std::string& inside = "") {
        return std::string(static_cast<size_t>(depth), '[') + inside + std::string(static_cast<size_t>(depth), ']');
    };
    // Some texts are not valid JSON, which does not matter, as depth is judged before parsing. In
    // the escaped backslash case the string ends early, so the opening bracket and the 300 after
    // it count as 301, past the limit of 256. With the escaped quote the string goes on, and its
    // 1000 braces count for nothing.
    struct Case {
        const char* what;
        std::string text;
        bool refused;
    } cases[] = {
        {"at the limit", nested(engine::kMaxJsonNesting), false},
        {"one past", nested(engine::kMaxJsonNesting + 1), true},
        {"objects count too", std::string(300, '{').append("}"), true},
        {"brackets in a string", "[\"" + std::string(1000, '[') + "\"]", false},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]", false},
        {"an escaped backslash closes it", "[\"\\\\\"" + std::string(300, '[') + "]", true},
        {"deep past a sound part", "{\"a\": [1, 2], \"b\": " + nested(400) + "}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty fault means the depth is accepted. The check is called alone first and then
        // through ParseJson, and both must come to the same verdict.
        EXPECT_EQ(!engine::JsonNestingFault(c.text).empty(), c.refused);
        engine::JsonError error;
        auto doc = Resources::ParseJson(c.text, "deep.json", &error);
        if (c.refused) {
            EXPECT_EQ(doc, nullptr);
            EXPECT_EQ(error.ToString(), "deep.json: nested deeper than 256 levels");
        } else {
            // Rules out the nesting message only; whether the text parsed is not checked here.
            EXPECT_EQ(error.message.find("nested"), std::string::npos) << error.message;
        }
    }
}

TEST_F(ResourcesTest, ListsResourcePathsOfAKindUnderAFolder) {
    using V = std::vector<std::string>;
    // Paths come back sorted and without extension, in the form the loading calls take. "pic" is
    // listed once although it has both a .png and a .bmp.
    EXPECT_EQ(Resources::List("Order", ResourceKind::Image), (V{"Order/icon", "Order/pic"}));
    EXPECT_EQ(Resources::List("Order", ResourceKind::Sound), (V{"Order/music", "Order/shot"}));
    // Each path once, though "both" has two text files.
    EXPECT_EQ(Resources::List("Order", ResourceKind::Text),
              (V{"Order/arena", "Order/bom", "Order/both", "Order/only_txt"}));
    // The search goes down into subfolders, and the paths still start from the root, not from the
    // folder asked for.
    EXPECT_EQ(Resources::List("JSON", ResourceKind::Stats),
              (V{"JSON/Static Data/test_gun_bad", "JSON/Static Data/test_gun_data"}));
    // ListFiles keeps the extensions, unlike List.
    EXPECT_EQ(Resources::ListFiles("JSON/Static Data"),
              (V{"JSON/Static Data/test_gun_bad.json", "JSON/Static Data/test_gun_data.json"}));
    // An unknown folder simply lists nothing, whereas ".." below also lists nothing but must leave
    // a refusal in the log.
    EXPECT_TRUE(Resources::List("No Such Folder", ResourceKind::Text).empty());
    LogCapture log;
    EXPECT_TRUE(Resources::ListFiles("..").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
}

}  // namespace
