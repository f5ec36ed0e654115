// The opener's argument vector (never a shell line), upper-cased texts, the device id kept with
// the profile, and the small timed helpers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "frontend/flow/Extensions.h"
#include "frontend/flow/FlowFixture.h"
#include "frontend/flow/Utility.h"
#include "profile/prefs/ProfileManager.h"

namespace game::test {
namespace {

// Checks the helpers one by one: opener arguments and upper-casing need no fixture, while the
// device id and the timed calls run in the game sandbox. The id test opens the same folder twice
// to imitate a relaunch, and the timed test steps frames around the moment each call is due.
TEST(UtilityOpener, TheAddressIsOneArgumentOfTheOpenerWhateverItHolds) {
    // The samples hold spaces, quotes and characters that a shell would act on, and one looks like
    // an option; each must come back unchanged as a single argument.
    for (std::string url : {"https://store.example.com/apps/rushfire", "https://x.example/?a=1&b=2;rm -rf ~",
                            "https://x.example/$(reboot)`id`|cat \"quoted\" 'single'", "-h"}) {
        std::vector<std::string> args = Utility::OpenerArguments(url);
        ASSERT_EQ(args.size(), 2u) << url;
        EXPECT_EQ(args[0], "xdg-open");
        EXPECT_EQ(args[1], url) << "the address was changed";
        for (const std::string& a : args) {
            EXPECT_NE(a, "sh");
            EXPECT_NE(a, "-c");
        }
    }
}

TEST(UtilityText, ToUpperChangesAsciiLettersOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"do you want to exit game?", "DO YOU WANT TO EXIT GAME?"},
        {"Tips: 8, 16 and 24 stars", "TIPS: 8, 16 AND 24 STARS"},
        {"caf\xc3\xa9 ok", "CAF\xc3\xa9 OK"},  // UTF-8 bytes untouched
    };
    // The accented letter in the last sample is two bytes outside ASCII, so both must pass through
    // untouched while the letters around them change.
    for (const Case& c : cases) EXPECT_EQ(Utility::ToUpper(c.in), c.out) << c.in;
}

class DeviceIdTest : public FlowTest {};

TEST_F(DeviceIdTest, TheIdIsMadeOnceAndKeptWithTheProfile) {
    engine::test::TempFolder temp;
    std::string id;
    {
        // Lives in its own block so that it is destroyed before the folder is opened again; the
        // second id must then come from what was stored.
        engine::Preferences prefs = engine::Preferences::Open(temp.Path());
        ProfileManager::Init("qjv", "Hw4RbLp8", &prefs);
        id = Utility::GetDeviceId();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        EXPECT_EQ(Utility::GetDeviceId(), id);
        // The profile was given a pointer to the block's preferences, so it is cleared before they
        // are destroyed.
        ProfileManager::Clear();
    }
    engine::Preferences reopened = engine::Preferences::Open(temp.Path());
    ProfileManager::Init("qjv", "Hw4RbLp8", &reopened);
    EXPECT_EQ(Utility::GetDeviceId(), id) << "a relaunch made a new id";
    ProfileManager::Clear();

    std::set<std::string> fresh;
    // A set drops duplicates, so a size of 8 means all eight ids differ.
    for (int i = 0; i < 8; ++i) fresh.insert(Utility::NewDeviceId());
    EXPECT_EQ(fresh.size(), 8u);
}

TEST(ExtensionsTurn, TurnsAlongTheShorterArc) {
    struct Case {
        float current, target, t, expected;
    } cases[] = {
        {0, 90, 0.5f, 45},       {0, 90, 1, 90},      {0, 90, 2, 90},  // t is capped at 1
        {170, -170, 0.5f, 180},                                        // across 180 degrees, not back through 0
        {-170, 170, 0.5f, -180}, {10, -10, 0.25f, 5}, {30, 30, 0.5f, 30},
    };
    // From 170 to -170 the short way is +20, so half of it gives 180. The reverse starts at -170
    // and gives -180: the result continues from the current angle and is not wrapped.
    for (const Case& c : cases)
        EXPECT_NEAR(Extensions::TurnTowards(c.current, c.target, c.t), c.expected, 1e-3f)
            << c.current << " -> " << c.target << " by " << c.t;
}

class ExtensionsTest : public FlowTest {};

// A bare component, since the timed helpers need one to run on.
class Owner : public engine::Component {};

TEST_F(ExtensionsTest, DelayedAndEndOfFrameCallsRunOnTheirOwner) {
    auto* owner = engine::SceneManager::ActiveScene().CreateGameObject("Owner")->AddComponent<Owner>();
    int delayed = 0, endOfFrame = 0;
    Extensions::StartDelayAction(
        *owner, [&] { ++delayed; }, 0.5f);
    Extensions::StartActionEndOfFrame(*owner, [&] { ++endOfFrame; });
    // Still 0 straight after the request: the call waits for the end of a frame and does not run
    // at once.
    EXPECT_EQ(endOfFrame, 0);
    Frames(1);
    EXPECT_EQ(endOfFrame, 1);
    // With the frame already stepped this is about 0.42 s, short of the 0.5 s delay; the next 0.2
    // s passes it.
    Seconds(0.4);
    EXPECT_EQ(delayed, 0);
    Seconds(0.2);
    EXPECT_EQ(delayed, 1);
}

}  // namespace
}  // namespace game::test
