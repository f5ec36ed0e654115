/*
 * Pins the MD5 and SHA-256 hex digests of "abc" and the empty text to known values, and checks
 * that a non-ASCII literal is digested as UTF-8.
 */
#include "engine/crypto/Digest.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DigestTest, KnownAnswers) {
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Texts are digested as their UTF-8 bytes.
    EXPECT_EQ(Md5Hex("é"), Md5Hex(Utf8Bytes("\xC3\xA9")));
}

}  // namespace
}  // namespace engine
