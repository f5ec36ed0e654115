/*
 * Checks Base64 in both directions against known pairs, over all byte values, and with malformed
 * text that must decode to nothing.
 */
#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64Test, Rfc4648Vectors) {
    // Lengths 0 to 6 cover each padding case twice: none, two signs, one sign.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
        EXPECT_EQ(Base64Decode(encoded), Utf8Bytes(plain));
    }
}

TEST(Base64Test, EveryByteRoundTripsOnOneLine) {
    Bytes all(256 * 3);
    // 37 is odd, so each run of 256 steps hits every byte value once.
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i * 37);
    const std::string text = Base64Encode(all);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64Decode(text), all);
}

TEST(Base64Test, InvalidTextIsRefused) {
    // Padding must be present and last; whitespace and the URL-safe "-" and "_" are refused.
    for (const char* bad : {"Zg", "Zg=", "Zm9vY", "Z===", "====", "=Zg=", "Zg=a", "Zg==Zg==", "Zm9-", "Zm9_", "Zm9v\n",
                            "Zm9v Yg==", " Zm9v", "Zm9\xC3\xA9"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64Decode(bad));
    }
}

}  // namespace
}  // namespace engine
