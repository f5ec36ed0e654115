// The profile's stored-text recipe built from the primitives: key and IV from the pass phrase and
// salt, then "<md5 hex of the plain text>.<base64 of the AES cipher text>".
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Pbkdf2.h"

namespace engine {
namespace {

struct KeyIv {
    Bytes key;
    Bytes iv;
};

KeyIv Derive(std::string_view passPhrase, std::string_view salt) {
    const Bytes derived = *Pbkdf2HmacSha1(AsBytes(passPhrase), AsBytes(salt), 100, 32);
    return {Bytes(derived.begin(), derived.begin() + 16), Bytes(derived.begin() + 16, derived.end())};
}

TEST(StoredTextTest, ProfileKeyAndIvComeFromTheConfiguredPassPhraseAndSalt) {
    const KeyIv k = Derive("qjv", "Hw4RbLp8");
    EXPECT_EQ(HexLower(k.key), "b9edffede8c3d2affa04fb28994b259d");
    EXPECT_EQ(HexLower(k.iv), "392c0a1fb6f2bf2e48b31e367d24bbf5");
}

TEST(StoredTextTest, FiveHundredIsStoredAsCheckDotCipher) {
    const KeyIv k = Derive("qjv", "Hw4RbLp8");
    const std::string plain = "500";
    const std::string stored = Md5Hex(plain) + "." + Base64Encode(*Aes128CbcEncrypt(k.key, k.iv, AsBytes(plain)));
    EXPECT_EQ(stored, "cee631121c2ec9232f3a2f028ad5c89b.uyTWfZPsNg+7cpqKfyXlNw==");

    const std::string cipherPart = stored.substr(stored.find('.') + 1);
    auto decrypted = Aes128CbcDecrypt(k.key, k.iv, *Base64Decode(cipherPart));
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(Utf8Text(*decrypted), "500");
    EXPECT_EQ(Md5Hex(Utf8Text(*decrypted)), stored.substr(0, 32));
}

}  // namespace
}  // namespace engine
