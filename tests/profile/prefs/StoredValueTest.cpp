// The stored form of profile values: known answers, the checks that catch tampering, and the
// typed items' load, save and set rules.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <string>

#include "engine/crypto/Bytes.h"
#include "engine/storage/Preferences.h"
#include "profile/prefs/StoreBoth.h"
#include "profile/prefs/DataEncryption.h"
#include "profile/prefs/ProfileDataTypes.h"

namespace game {
namespace {

using test::StoreBoth;

// The literal answers below hold only for this pair; changing either one changes the derived key
// and every expected text.
constexpr const char* kPass = "qjv";
constexpr const char* kSalt = "Hw4RbLp8";

// The framework builds a new fixture for each test, so prefs starts empty and no item sees values
// from another test.
class StoredValueTest : public ::testing::Test {
protected:
    DataEncryption encryption{kPass, kSalt};
    engine::Preferences prefs;  // in memory: these tests never flush
};

// A round trip alone would still pass if the key derivation or the layout changed, although
// profiles already stored could then no longer be read. Literal answers catch that. They also show
// that encryption is repeatable, which is what lets an encrypted tag serve as a lookup key.
TEST_F(StoredValueTest, KnownAnswersOfTheProfileFormat) {
    EXPECT_EQ(engine::HexLower(encryption.aesEncryption().key()), "b9edffede8c3d2affa04fb28994b259d");
    EXPECT_EQ(engine::HexLower(encryption.aesEncryption().iv()), "392c0a1fb6f2bf2e48b31e367d24bbf5");
    // The stored form is a check of 32 hex digits, a dot and the cipher in base64. The three bytes
    // of "500" are padded to one AES block of 16 bytes, which makes 24 base64 characters.
    EXPECT_EQ(encryption.Encrypt("500"), "cee631121c2ec9232f3a2f028ad5c89b.uyTWfZPsNg+7cpqKfyXlNw==");
    EXPECT_EQ(encryption.Decrypt("cee631121c2ec9232f3a2f028ad5c89b.uyTWfZPsNg+7cpqKfyXlNw=="), "500");
    // Texts beyond ASCII are hashed and encrypted as UTF-8.
    EXPECT_EQ(encryption.Decrypt(encryption.Encrypt("Grüße, 士兵")), "Grüße, 士兵");
    EXPECT_EQ(DataEncryption::Hash("abc", DataEncryption::HASH_MODE::MODE_2_SHA256),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(DataEncryption::Hash("abc", DataEncryption::HASH_MODE::MODE_0_NO_HASH), "");
}

TEST_F(StoredValueTest, DecryptRejectsEveryMalformedShape) {
    const std::string good = encryption.Encrypt("500");
    // The check fills positions 0 to 31 and the dot is at 32, so the cipher begins at 33. Other
    // tests cut stored texts at the same places.
    const std::string check = good.substr(0, 32);
    const std::string cipher = good.substr(33);
    struct Case {
        std::string stored;
        DataEncryption::DecryptStatus status;
    };
    // A text that does not split into exactly two non-empty pieces counts as a failed check.
    // Undecodable is for two pieces whose second cannot become whole cipher blocks: "QUJD" is
    // valid base64 but yields 3 bytes, not a multiple of 16. The cipher of "501" decodes properly
    // and fails only because the check belongs to "500".
    const Case cases[] = {
        {good, DataEncryption::DecryptStatus::Ok},
        {"." + good + ".", DataEncryption::DecryptStatus::Ok},  // empty pieces are dropped
        {check + "." + encryption.Encrypt("501").substr(33), DataEncryption::DecryptStatus::CheckFailed},
        {std::string(32, '0') + "." + cipher, DataEncryption::DecryptStatus::CheckFailed},
        {cipher, DataEncryption::DecryptStatus::CheckFailed},  // one piece
        {good + ".x", DataEncryption::DecryptStatus::CheckFailed},
        {check + ".not base64!", DataEncryption::DecryptStatus::Undecodable},
        {check + ".QUJD", DataEncryption::DecryptStatus::Undecodable},  // not whole blocks
        {"", DataEncryption::DecryptStatus::CheckFailed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encryption.DecryptDetailed(c.stored).status, c.status) << c.stored;
        // The short form must hold a value exactly when the detailed status is Ok.
        EXPECT_EQ(encryption.Decrypt(c.stored).has_value(), c.status == DataEncryption::DecryptStatus::Ok);
    }
}

TEST_F(StoredValueTest, FreshItemStoresItsDefaultUnderTheEncryptedTag) {
    // Building the item is enough to store its default; nothing is saved by hand before the store
    // is examined.
    IntProfileData item("grenade_id", 500, encryption, true, &prefs);
    EXPECT_EQ(item.data(), 500);
    EXPECT_EQ(item.encryptedTag(), encryption.Encrypt("grenade_id"));
    ASSERT_TRUE(prefs.Has(encryption.Encrypt("grenade_id")));
    EXPECT_EQ(prefs.Get(item.encryptedTag()), "cee631121c2ec9232f3a2f028ad5c89b.uyTWfZPsNg+7cpqKfyXlNw==");

    // A second item of the same tag finds the value instead of writing its own default.
    item.Save(42);
    // The stored 42 wins over the default of 500 passed here.
    IntProfileData again("grenade_id", 500, encryption, true, &prefs);
    EXPECT_EQ(again.data(), 42);
    EXPECT_EQ(again.loadState(), ProfileLoadState::Loaded);
}

TEST_F(StoredValueTest, UnreadableNumbersLoadTheDefaultAndKeepTheStoredText) {
    IntProfileData item("coins", 7, encryption, true, &prefs);
    const std::string key = item.encryptedTag();
    // The texts fail at different stages. The first joins the check of "500" to the cipher of
    // "900", and "garbage" is a single piece, so neither decrypts. The others decrypt correctly
    // but are no 32-bit integer: 99999999999 is beyond 2147483647, and the empty text has no
    // digits.
    const std::string tampered[] = {
        encryption.Encrypt("500").substr(0, 33) + encryption.Encrypt("900").substr(33),  // cipher swapped
        encryption.Encrypt("abc"),                                                       // not a number
        encryption.Encrypt("99999999999"),                                               // out of range
        encryption.Encrypt(""),
        "garbage",
    };
    for (const std::string& stored : tampered) {
        // Both copies must be bad, or the load would recover the value from the good one.
        StoreBoth(prefs, item, stored);
        item.Load(7);
        EXPECT_EQ(item.data(), 7) << stored;
        EXPECT_EQ(item.loadState(), ProfileLoadState::Unreadable);
        EXPECT_EQ(prefs.Get(key), stored) << "loading must not overwrite what it could not read";
    }
    // Spaces around a number and a leading minus are accepted.
    StoreBoth(prefs, item, encryption.Encrypt(" -12 "));
    item.Load(7);
    EXPECT_EQ(item.data(), -12);
}

TEST_F(StoredValueTest, TextFailingItsCheckIsNoneWhileUndecodableTextIsTheDefault) {
    StringProfileData item("player_gun_data", "seed", encryption, true, &prefs);
    const std::string good = encryption.Encrypt("{\"0\":{}}");

    // Only the check is replaced; the dot and the cipher stay, so the text still decodes but no
    // longer matches.
    StoreBoth(prefs, item, std::string(32, 'f') + good.substr(32));
    item.Load("seed");
    EXPECT_TRUE(item.IsNone());
    EXPECT_EQ(item.data(), "");
    EXPECT_EQ(item.loadState(), ProfileLoadState::Unreadable);

    // Here the check and the dot stay and the cipher is not base64. The load state is the same as
    // above, so only IsNone and the data tell the two failures apart.
    StoreBoth(prefs, item, good.substr(0, 33) + "%%%%");
    item.Load("seed");
    EXPECT_FALSE(item.IsNone());
    EXPECT_EQ(item.data(), "seed");
    EXPECT_EQ(item.loadState(), ProfileLoadState::Unreadable);

    StoreBoth(prefs, item, good);
    item.Load("seed");
    EXPECT_EQ(item.data(), "{\"0\":{}}");
}

// One damaged or missing copy of an item is read from the other, with the newest value, and
// the damaged copy is written again; the damaged text is kept for the record.
TEST_F(StoredValueTest, OneDamagedCopyIsReadFromTheOther) {
    struct Case {
        const char* name;
        bool twin;        // which copy is damaged: the twin, else the key's own
        bool removed;     // the copy is gone (a damaged key) rather than altered
        // Recovered means the key's own copy was unusable. With only the twin damaged the item is
        // plainly Loaded, even though the twin is repaired.
        ProfileLoadState state;
    };
    const Case cases[] = {
        {"altered text under the key", false, false, ProfileLoadState::Recovered},
        {"key gone", false, true, ProfileLoadState::Recovered},
        {"altered twin", true, false, ProfileLoadState::Loaded},
        {"twin gone", true, true, ProfileLoadState::Loaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences store;
        IntProfileData coins("coins", 7, encryption, true, &store);
        coins.Save(1250);
        const std::string good = store.Get(coins.encryptedTag());
        const std::string& damagedKey = c.twin ? coins.encryptedTwinTag() : coins.encryptedTag();
        // Replacing the first digit of the check breaks it and keeps the length. A different saved
        // value must not have a check that begins with 0, or the text would come out unaltered.
        const std::string damaged = "0" + good.substr(1);
        if (c.removed)
            store.Delete(damagedKey);
        else
            store.Set(damagedKey, damaged);

        // Construction alone loads the item and repairs the store; no Save follows. The default of
        // 7 differs from 1250, so falling back to it would show.
        IntProfileData again("coins", 7, encryption, true, &store);
        EXPECT_EQ(again.data(), 1250);
        EXPECT_EQ(again.loadState(), c.state);
        EXPECT_EQ(store.Get(coins.encryptedTag()), good);
        EXPECT_EQ(store.Get(coins.encryptedTwinTag()), good);
        // Damaged text is reported only for the key's own copy, and only if there was one to read.
        // A removed copy or a damaged twin leaves this empty.
        EXPECT_EQ(again.damagedText(), !c.twin && !c.removed ? damaged : std::string());
    }
}

TEST_F(StoredValueTest, SetWritesOnlyAChangedValueAndWritesItOnce) {
    FloatProfileData volume("music_volume", 1.0f, encryption, true, &prefs);
    StringProfileData week("week_last_login", "", encryption, true, &prefs);
    prefs.DeleteAll();  // forget the defaults' writes; count only what Set does from here

    // The store is empty now, yet setting the current values writes nothing: Set compares with the
    // value in memory, not with the store.
    volume.Set(1.0f);
    week.Set("");
    EXPECT_EQ(prefs.Count(), 0u);

    volume.Set(0.25f);
    EXPECT_EQ(prefs.Count(), 2u) << "the value and its twin";
    EXPECT_EQ(encryption.Decrypt(prefs.Get(volume.encryptedTag())), "0.25");
    EXPECT_EQ(prefs.Get(volume.encryptedTwinTag()), prefs.Get(volume.encryptedTag()));
    // With the key deleted, a second write of 0.25 would be visible as the key coming back.
    prefs.Delete(volume.encryptedTag());
    volume.Set(0.25f);
    EXPECT_FALSE(prefs.Has(volume.encryptedTag())) << "an unchanged value is not written again";

    // A text that read as none differs from every text, the empty one included.
    StoreBoth(prefs, week, "0." + encryption.Encrypt("x").substr(33));
    week.Load("");
    ASSERT_TRUE(week.IsNone());
    // The data already reads as "", so comparing texts alone would skip this write. The none state
    // has to count as a difference.
    week.Set("");
    EXPECT_EQ(encryption.Decrypt(prefs.Get(week.encryptedTag())), "");
}

// Decimal commas must not leak into the stored texts, whatever the process locale says.
class CommaDecimalLocale {
public:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the facet, so the bare new needs no delete. A locale built
    // around a custom facet has no name, and making it global leaves the C locale alone, which is
    // why that one is switched separately. Its old name is copied because a later setlocale call
    // may overwrite the returned text.
    CommaDecimalLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Comma))) {
        const char* saved = std::setlocale(LC_ALL, nullptr);
        savedC_ = saved != nullptr ? saved : "C";
        // The first installed locale wins. If the machine has none of them, only the C++ locale
        // uses a comma.
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE", "fr_FR"})
            if (std::setlocale(LC_ALL, name) != nullptr) break;
    }
    // Restoring in the destructor keeps the comma out of later tests, even when a failed ASSERT
    // leaves the test early.
    ~CommaDecimalLocale() {
        std::setlocale(LC_ALL, savedC_.c_str());
        std::locale::global(previous_);
    }

private:
    std::locale previous_;
    std::string savedC_;
};

TEST_F(StoredValueTest, FloatsKeepADecimalPointAndReadBackExactly) {
    // Declared first so that every write and read below happens under the comma locale, and it is
    // undone last.
    CommaDecimalLocale comma;
    FloatProfileData item("sound_volume", 1.0f, encryption, true, &prefs);
    item.Save(0.5f);
    EXPECT_EQ(encryption.Decrypt(prefs.Get(item.encryptedTag())), "0.5");
    item.Load(1.0f);
    EXPECT_EQ(item.data(), 0.5f);

    // These values are lost if too few digits are written: a third needs nine, and 3.4028235e38 is
    // the largest float. 16777217 is 2^24 + 1, which a float already rounds to 16777216. The
    // default of -1 is not among them, so a failed read cannot pass.
    for (float value : {0.1f, 1.0f / 3.0f, -2.75e-8f, 3.4028235e38f, 16777217.0f, 0.0f}) {
        item.Save(value);
        item.Load(-1.0f);
        EXPECT_EQ(item.data(), value) << item.ToString();
    }
    DoubleProfileData precise("precise", 0.0, encryption, true, &prefs);
    // The sum is 0.30000000000000004 as a double, not 0.3, so it survives only with 17 significant
    // digits.
    precise.Save(0.1 + 0.2);
    precise.Load(0.0);
    EXPECT_EQ(precise.data(), 0.1 + 0.2);

    Vector3ProfileData position("position", {}, encryption, true, &prefs);
    // Commas separate the components, so a decimal comma would make the text ambiguous.
    position.Save({0.5f, -1.25f, 3.0f});
    EXPECT_EQ(encryption.Decrypt(prefs.Get(position.encryptedTag())), "0.5,-1.25,3");
    position.Load({});
    EXPECT_EQ(position.data(), engine::Vector3(0.5f, -1.25f, 3.0f));
}

TEST_F(StoredValueTest, BitMaskIgnoresBitsOutsideTheWord) {
    IntBitMaskProfileData mask("mask", 0, encryption, true, &prefs);
    const std::string before = prefs.Get(mask.encryptedTag());
    // Valid bits are 0 to 31. Turning on any other must leave the stored text as it was, and
    // asking for one answers false.
    mask.turnOn(32);
    mask.turnOn(-1);
    EXPECT_EQ(prefs.Get(mask.encryptedTag()), before);
    EXPECT_FALSE(mask.isOn(32));

    mask.turnOn(31);
    mask.turnOn(3);
    // Bit 31 is the sign bit, so bits 31 and 3 together make a negative number: -2147483648 + 8 =
    // -2147483640.
    EXPECT_EQ(mask.data(), static_cast<int32_t>(0x80000008u));
    EXPECT_TRUE(mask.isOn(31));
    mask.turnOff(31);
    EXPECT_EQ(mask.data(), 8);
    // No Save was called, so turning a bit on or off writes the store by itself.
    EXPECT_EQ(encryption.Decrypt(prefs.Get(mask.encryptedTag())), "8");
}

TEST_F(StoredValueTest, BoolsAndLongsUseTheirTextForms) {
    BoolProfileData flag("flag", false, encryption, true, &prefs);
    flag.Save(true);
    EXPECT_EQ(encryption.Decrypt(prefs.Get(flag.encryptedTag())), "True");
    // Writing uses "True" with a capital, but reading ignores case. The default is the opposite
    // value, so a false result must come from the stored text.
    StoreBoth(prefs, flag, encryption.Encrypt("fALSE"));
    flag.Load(true);
    EXPECT_FALSE(flag.data());
    StoreBoth(prefs, flag, encryption.Encrypt("yes"));
    flag.Load(true);
    EXPECT_TRUE(flag.data());
    EXPECT_EQ(flag.loadState(), ProfileLoadState::Unreadable);

    LongProfileData big("big", 0, encryption, true, &prefs);
    // This is -(2^53 + 1), which a double cannot hold, so it comes back intact only if it never
    // passes through one.
    big.Save(-9007199254740993LL);
    big.Load(0);
    EXPECT_EQ(big.data(), -9007199254740993LL);
}

}  // namespace
}  // namespace game
