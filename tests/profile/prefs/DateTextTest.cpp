// Dates are written in one culture-independent form and read in it or in the forms older
// profiles hold; an unreadable date falls back to the default instead of guessing.
#include <gtest/gtest.h>

#include "engine/storage/Preferences.h"
#include "profile/prefs/StoreBoth.h"
#include "profile/prefs/ProfileDataTypes.h"
#include "profile/prefs/ProfileValueText.h"

namespace game {
namespace {

using test::StoreBoth;

// Month, day and time fields are padded to two digits, hours run to 23, and midnight is written
// out rather than dropped.
TEST(DateTextTest, WritesOneFixedForm) {
    EXPECT_EQ(ToProfileText(MakeProfileDateTime(1991, 11, 9)), "1991-11-09 00:00:00");
    EXPECT_EQ(ToProfileText(MakeProfileDateTime(2024, 2, 29, 23, 5, 9)), "2024-02-29 23:05:09");
}

TEST(DateTextTest, ReadsTheWrittenAndTheOlderForms) {
    struct Case {
        const char* text;
        ProfileDateTime expected;
    };
    // Slashed dates are read month first and dotted ones day first, so 3/15/2024 and 15.03.2024
    // are the same day. 12 AM becomes hour 0 and 12 PM stays 12. Fractions of a second are
    // dropped, and missing seconds or a missing time count as zero.
    const Case cases[] = {
        {"2024-03-15 13:05:09", MakeProfileDateTime(2024, 3, 15, 13, 5, 9)},
        {"2024-03-15T13:05:09.1234567Z", MakeProfileDateTime(2024, 3, 15, 13, 5, 9)},
        {"2024-03-15", MakeProfileDateTime(2024, 3, 15)},
        {"11/9/1991 12:00:00 AM", MakeProfileDateTime(1991, 11, 9)},
        {"3/15/2024 1:05:09 PM", MakeProfileDateTime(2024, 3, 15, 13, 5, 9)},
        {"3/15/2024 12:30:00 PM", MakeProfileDateTime(2024, 3, 15, 12, 30, 0)},
        {"03/15/2024 13:05:09", MakeProfileDateTime(2024, 3, 15, 13, 5, 9)},
        {"15.03.2024 13:05:09", MakeProfileDateTime(2024, 3, 15, 13, 5, 9)},
        {"3/15/2024 13:05", MakeProfileDateTime(2024, 3, 15, 13, 5, 0)},
    };
    for (const Case& c : cases) {
        ProfileDateTime out{};
        ASSERT_TRUE(FromProfileText(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
    // Looking like a date is not enough: February has no 30th, 15 is no month, 13 cannot go with
    // PM, hour 25 does not exist, and text left over after a complete date spoils it.
    for (const char* bad : {"", "yesterday", "2024-02-30 00:00:00", "15/3/2024 10:00:00", "3/15/2024 13:00:00 PM",
                            "2024-03-15 25:00:00", "1991-11-09 00:00:00 extra"}) {
        // The preset date shows that a failed read leaves its output untouched.
        ProfileDateTime out = MakeProfileDateTime(2000, 1, 1);
        EXPECT_FALSE(FromProfileText(bad, out)) << bad;
        EXPECT_EQ(out, MakeProfileDateTime(2000, 1, 1));
    }
}

TEST(DateTextTest, StoredDateRoundTripsAndUnreadableDateKeepsItsText) {
    DataEncryption encryption("qjv", "Hw4RbLp8");
    engine::Preferences prefs;
    const ProfileDateTime fallback = MakeProfileDateTime(1991, 11, 9);
    DateTimeProfileData date("data_last_login", fallback, encryption, true, &prefs);
    date.Save(MakeProfileDateTime(2025, 1, 31, 8, 0, 0));
    // The saved date differs from the fallback, so finding it afterwards proves it came from the
    // store.
    date.Load(fallback);
    EXPECT_EQ(date.data(), MakeProfileDateTime(2025, 1, 31, 8, 0, 0));

    StoreBoth(prefs, date, encryption.Encrypt("1/31/2025 8:00:00 AM"));
    date.Load(fallback);
    EXPECT_EQ(date.data(), MakeProfileDateTime(2025, 1, 31, 8, 0, 0)) << "an older profile's date is still today";

    const std::string odd = encryption.Encrypt("31 janv. 2025 08:00");
    // Both copies get the odd text, since a single unreadable one would be recovered from its twin
    // and the fallback would not show.
    StoreBoth(prefs, date, odd);
    date.Load(fallback);
    EXPECT_EQ(date.data(), fallback);
    EXPECT_EQ(date.loadState(), ProfileLoadState::Unreadable);
    // The fallback is held in memory only; the stored text survives the load unchanged.
    EXPECT_EQ(prefs.Get(date.encryptedTag()), odd);
}

}  // namespace
}  // namespace game
