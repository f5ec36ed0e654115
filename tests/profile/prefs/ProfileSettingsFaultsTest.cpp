// The faults of config.json: each names the file and the member's JSON path, and the faulty
// member keeps its built-in value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/storage/TempFolder.h"
#include "profile/prefs/ProfileSettings.h"

namespace game {
namespace {

TEST(ProfileSettingsFaults, EachFaultNamesTheMemberAndKeepsTheBuiltInValue) {
    // Unset so that values from the surrounding environment can have no part in the results.
    unsetenv("RUSHFIRE_PROFILE_PASS_PHRASE");
    unsetenv("RUSHFIRE_PROFILE_SALT");
    engine::test::TempFolder temp;
    const auto file = temp.Path() / "config.json";
    // Balanced brackets keep this well-formed JSON, so its only fault is a depth of 300 against
    // the limit of 256. The string must outlive the table, which holds just a pointer to its
    // characters.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    struct Case {
        const char* text;  // null: no file
        // A JSON pointer; the empty one means the whole document, for faults that belong to no
        // single member.
        const char* pointer;
        const char* message;
    } cases[] = {
        {R"({"profileSalt": "pepper"})", "/profilePassPhrase", "missing member \"profilePassPhrase\""},
        {R"({"profilePassPhrase": "abc"})", "/profileSalt", "missing member \"profileSalt\""},
        {R"({"profilePassPhrase": 5, "profileSalt": "pepper"})", "/profilePassPhrase", "expected string, got number"},
        {R"({"profilePassPhrase": "", "profileSalt": "pepper"})", "/profilePassPhrase", "must not be empty"},
        {R"(["qjv"])", "", "expected object, got array"},
        {"{ not json", "", "parse error"},
        {deep.c_str(), "", "nested deeper than 256 levels"},
        {nullptr, "", "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Removing a file that is not there is no error, so this also works on the first pass. The
        // null case relies on it to find no file.
        std::filesystem::remove(file);
        if (c.text != nullptr) engine::test::WriteFile(file, c.text);
        std::vector<engine::JsonError> faults;
        ProfileSettings s = ProfileSettings::Read(file, &faults);
        // Fatal on purpose, because the checks below index the first fault.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].file, file.string());
        EXPECT_EQ(faults[0].pointer, c.pointer);
        EXPECT_NE(faults[0].message.find(c.message), std::string::npos) << faults[0].message;
        // Only the case without a salt carries a valid pass phrase, "abc"; in the others it is
        // missing, faulty or unreachable, so the built-in one must remain.
        if (std::string(c.pointer) != "/profileSalt") {
            EXPECT_EQ(s.passPhrase, ProfileSettings::kDefaultPassPhrase);
        }
    }
    // An unknown member such as "other" is ignored and is not a fault.
    engine::test::WriteFile(file, R"({"profilePassPhrase": "abc", "profileSalt": "pepper", "other": 1})");
    std::vector<engine::JsonError> faults;
    ProfileSettings s = ProfileSettings::Read(file, &faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(s.passPhrase, "abc");
    EXPECT_EQ(s.salt, "pepper");
}

}  // namespace
}  // namespace game
