#include "engine/crypto/Aes128Cbc.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/crypto/Hex.h"

namespace engine {
namespace {

using test::FromHex;

// NIST SP 800-38A, F.2.1 and F.2.2 (CBC-AES128).
const Bytes kKey = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes kIv = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes kPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes kCipher = FromHex(
    "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
// Whole-block input gets one more block of sixteen 0x10 padding bytes.
const Bytes kPaddingBlock = FromHex("8cb82807230e1321d3fae00d18cc2012");

TEST(Aes128CbcTest, MatchesNistVectorsWithPaddingBlock) {
    auto cipher = Aes128CbcEncrypt(kKey, kIv, kPlain);
    ASSERT_TRUE(cipher);
    Bytes expected = kCipher;
    expected.insert(expected.end(), kPaddingBlock.begin(), kPaddingBlock.end());
    EXPECT_EQ(*cipher, expected);
    EXPECT_EQ(Aes128CbcDecrypt(kKey, kIv, *cipher), kPlain);
}

TEST(Aes128CbcTest, RoundTripsEveryLengthAroundABlock) {
    for (std::size_t n = 0; n <= 33; ++n) {
        SCOPED_TRACE(n);
        Bytes plain(n);
        for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 7 + 1);
        auto cipher = Aes128CbcEncrypt(kKey, kIv, plain);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), (n / 16 + 1) * 16);
        EXPECT_EQ(Aes128CbcDecrypt(kKey, kIv, *cipher), plain);
    }
}

TEST(Aes128CbcTest, BadCipherTextIsAFailureNotACrash) {
    LogCapture log;
    const Bytes valid = *Aes128CbcEncrypt(kKey, kIv, Utf8Bytes("500"));
    struct Case {
        const char* name;
        Bytes cipher;
    };
    const Case cases[] = {
        {"empty", {}},
        {"short of a block", Bytes(valid.begin(), valid.begin() + 15)},
        {"a block and a byte",
         [&] {
             Bytes b = valid;
             b.push_back(0);
             return b;
         }()},
        // The NIST plain texts end in 0x2a and in a lone 0x10: neither is PKCS#7 padding.
        {"padding byte past 16", Bytes(kCipher.begin(), kCipher.begin() + 16)},
        {"padding 16 with other bytes", kCipher},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Aes128CbcDecrypt(kKey, kIv, c.cipher));
    }
    // The failures are the caller's to report: decrypting bad data logs nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // And they leave no error behind that could upset a later call.
    EXPECT_EQ(Aes128CbcDecrypt(kKey, kIv, valid), Utf8Bytes("500"));
}

TEST(Aes128CbcTest, WrongKeyOrIvSizeIsRefusedAndLogged) {
    LogCapture log;
    const Bytes shortKey(15, 1);
    const Bytes longIv(17, 1);
    EXPECT_FALSE(Aes128CbcEncrypt(shortKey, kIv, kPlain));
    EXPECT_FALSE(Aes128CbcEncrypt(kKey, longIv, kPlain));
    EXPECT_FALSE(Aes128CbcDecrypt(shortKey, kIv, kCipher));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

}  // namespace
}  // namespace engine
