// The local clock never goes back, within a run and across runs through its store; replies are
// read strictly.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "online/LocalMasterInfo.h"
#include "online/MasterInfoResponse.h"

namespace game {
namespace {

// Drives LocalDateClock with a lambda that reads a local `wall`, so a test sets the machine's
// clock by assigning to it. The clock answers with the later of the wall date and the latest date
// known, and passes new latest dates to a store that it owns. One store keeps them in memory, the
// other in Preferences, where reaching the disk is a separate and rarer step. The remaining tests
// cover the text of replies, from parsing and formatting to the verdict drawn from the code.
TEST(LocalDateClock, NeverAnswersEarlierThanTheLatestDateGiven) {
    DateTime wall = MakeDateTime(2024, 6, 1, 8, 0, 0);
    auto store = std::make_unique<MemoryLatestDateStore>();
    MemoryLatestDateStore* kept = store.get();
    LocalDateClock clock(std::move(store), [&] { return wall; });

    EXPECT_EQ(clock.Now(), wall);
    EXPECT_EQ(kept->Load(), wall);
    wall = MakeDateTime(2024, 5, 31, 8, 0, 0);  // set back a day
    EXPECT_EQ(clock.Now(), MakeDateTime(2024, 6, 1, 8, 0, 0));
    wall = MakeDateTime(2024, 6, 1, 8, 0, 5);  // past the latest again: it moves on
    EXPECT_EQ(clock.Now(), wall);
    EXPECT_EQ(kept->Load(), wall);

    // A store that already holds a later date (a clock set back between runs).
    LocalDateClock nextRun(std::make_unique<MemoryLatestDateStore>(MakeDateTime(2025, 1, 1)), [&] { return wall; });
    EXPECT_EQ(nextRun.Now(), MakeDateTime(2025, 1, 1));
}

TEST(PreferencesLatestDateStore, KeepsTheDateAcrossRunsAndWritesTheDiskAtMostOnceAMinute) {
    engine::test::TempFolder folder;
    engine::LogCapture log;
    const DateTime start = MakeDateTime(2024, 6, 1, 8, 0, 0);
    DateTime wall = start;
    {
        // The inner block is one run of the game: its preferences and clock are gone before the
        // next run opens the same folder.
        engine::Preferences prefs = engine::Preferences::Open(folder.Path());
        LocalDateClock clock(std::make_unique<PreferencesLatestDateStore>(prefs), [&] { return wall; });
        EXPECT_EQ(clock.Now(), start);  // the first date is written at once
        // A TimeSpan counts seconds, so this is 08:00:30, half a minute after the first write.
        wall = start + TimeSpan{30};
        EXPECT_EQ(clock.Now(), wall);
        EXPECT_EQ(prefs.Get(PreferencesLatestDateStore::kKey), "2024-06-01T08:00:30Z");
        // Opening the folder a second time reads what is on the disk, whereas `prefs` above
        // answers from memory.
        EXPECT_EQ(engine::Preferences::Open(folder.Path()).Get(PreferencesLatestDateStore::kKey),
                  "2024-06-01T08:00:00Z")
            << "less than a minute on: set in memory, the disk keeps the first date";
        // 61 s after the first write the minute is over, so this date may go to the disk as well.
        wall = start + TimeSpan{61};
        clock.Now();
    }
    // The next run, with the machine's clock set back a week.
    wall = start - TimeSpan{7 * 86400};
    engine::Preferences prefs = engine::Preferences::Open(folder.Path());
    LocalDateClock clock(std::make_unique<PreferencesLatestDateStore>(prefs), [&] { return wall; });
    // The wall now says 25 May, but the stored 08:01:01 of 1 June is later and wins. Getting
    // 08:00:00 here would mean the second write was lost.
    EXPECT_EQ(clock.Now(), start + TimeSpan{61});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(PreferencesLatestDateStore, UnreadableValueIsReportedAndIgnored) {
    engine::LogCapture log;
    engine::Preferences prefs;
    // Text that is not a date at all, as a hand-edited or damaged file might hold.
    prefs.Set(PreferencesLatestDateStore::kKey, "yesterday");
    PreferencesLatestDateStore store(prefs);
    // An unreadable value counts as no stored date, so a clock using this store starts from the
    // wall date instead of failing.
    EXPECT_FALSE(store.Load().has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MasterInfoLatestDate"));
    // The warning quotes the bad value, so the log alone is enough to find it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"yesterday\""));
}

// One reply text and the outcome it must have; `error` needs to be only a part of the real
// message.
struct ReplyCase {
    const char* what;
    const char* text;
    const char* error;  // empty: accepted
};

TEST(MasterInfoReplyText, ReadsCodeAndDateAndRefusesEverythingElse) {
    // The refusals go inwards: text that is not JSON, JSON that is no object, then the code, the
    // data and the date inside it. A code of 1.5 is refused rather than cut to 1, and 4294967296
    // is 2 to the power of 32, too large for a 32-bit number. 30 February has the right form but
    // is not a real day.
    const ReplyCase cases[] = {
        {"plain", R"({"code":0,"data":{"dateTime":"2024-06-01T08:00:00"}})", ""},
        {"with Z and extra keys", R"({"code":2,"msg":"x","data":{"dateTime":"2024-06-01T08:00:00Z","tz":1}})", ""},
        {"empty", "", "the reply is not JSON"},
        {"HTML", "<html></html>", "the reply is not JSON"},
        {"truncated", R"({"code":0,"data":{"dateTime":"2024-06-01T08)", "the reply is not JSON"},
        {"an array", R"([0,"2024-06-01T08:00:00"])", "the reply is not a JSON object"},
        {"no code", R"({"data":{"dateTime":"2024-06-01T08:00:00"}})", "the reply has no \"code\""},
        {"code as text", R"({"code":"0","data":{"dateTime":"2024-06-01T08:00:00"}})", "\"code\" is not a whole number"},
        {"code with a fraction", R"({"code":1.5,"data":{"dateTime":"2024-06-01T08:00:00"}})",
         "\"code\" is not a whole number"},
        {"code too large", R"({"code":4294967296,"data":{"dateTime":"2024-06-01T08:00:00"}})", "\"code\" is out of range"},
        {"no data", R"({"code":0})", "the reply has no \"data\""},
        {"data not an object", R"({"code":0,"data":"2024-06-01T08:00:00"})", "\"data\" is not an object"},
        {"no dateTime", R"({"code":0,"data":{"date":"2024-06-01T08:00:00"}})", "\"data\" has no \"dateTime\""},
        {"dateTime a number", R"({"code":0,"data":{"dateTime":1717228800}})", "\"data.dateTime\" is not text"},
        {"dateTime with an offset", R"({"code":0,"data":{"dateTime":"2024-06-01T08:00:00+01:00"}})",
         "\"data.dateTime\": date \"2024-06-01T08:00:00+01:00\""},
        {"dateTime not a day", R"({"code":0,"data":{"dateTime":"2024-02-30T08:00:00"}})",
         "is not a day of the calendar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MasterInfoParse parsed = ParseMasterInfoResponse(c.text);
        if (c.error[0] == '\0') {
            ASSERT_TRUE(parsed.response.has_value()) << parsed.error;
            // Both accepted texts carry the same date, one with Z and one without, so a single
            // expected value serves for both.
            EXPECT_EQ(parsed.response->data.dateTime, MakeDateTime(2024, 6, 1, 8, 0, 0));
        } else {
            EXPECT_FALSE(parsed.response.has_value());
            // A refused reply must give its reason as well as no response, since the reason is
            // what ends up in the log.
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
        }
    }
}

TEST(MasterInfoReplyText, WrittenReplyReadsBackAndVerdictsFollowTheCode) {
    const MasterInfoResponse response{2, {MakeDateTime(2031, 12, 31, 23, 59, 59)}};
    // Formatting and parsing must agree. A failed parse gives an empty optional, which is unequal
    // to any response, so it fails here too.
    EXPECT_EQ(ParseMasterInfoResponse(FormatMasterInfoResponse(response)).response, response);
    EXPECT_EQ((MasterInfoResponse{0, {}}).Verdict(), VersionVerdict::Current);
    EXPECT_EQ((MasterInfoResponse{1, {}}).Verdict(), VersionVerdict::NewerExists);
    EXPECT_EQ((MasterInfoResponse{2, {}}).Verdict(), VersionVerdict::TournamentClosed);
    // Codes outside the expected ones, even negative ones, count as a newer version and not as
    // current.
    EXPECT_EQ((MasterInfoResponse{-3, {}}).Verdict(), VersionVerdict::NewerExists);
    EXPECT_EQ(MasterInfoRequestAddress("https://example.invalid/api/master", 12),
              "https://example.invalid/api/master?platform=0&version=12");
}

}  // namespace
}  // namespace game
