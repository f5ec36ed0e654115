/*
 * Checks how raw bytes become UTF-8 text, with broken sequences replaced, and how they become
 * lowercase hex.
 */
#include "engine/crypto/Bytes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BytesTest, Utf8TextKeepsGoodTextAndReplacesBadSequences) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    const std::pair<std::string, std::string> cases[] = {
        {"plain ascii", "plain ascii"},
        {"\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x94\xA5", "\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x94\xA5"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\xFF", r},                          // never a lead byte
        {"\x80z", r + "z"},                   // lone continuation
        {"\xC0\xAF", r + r},                  // overlong form
        {"\xED\xA0\x80", r + r + r},          // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\xE2\x9C", r},                      // truncated at the end: one replacement
        {"\xE2\x9Cz", r + "z"},
    };
    for (const auto& [bytes, text] : cases) {
        // Hex keeps the trace readable, as a row may hold a NUL or broken UTF-8.
        SCOPED_TRACE(HexLower(AsBytes(bytes)));
        EXPECT_EQ(Utf8Text(AsBytes(bytes)), text);
        // No separate flag is kept in the table: a row is valid exactly when repair leaves it
        // unchanged, so "\xFF" must be reported invalid and "a\0b" valid.
        EXPECT_EQ(IsValidUtf8(AsBytes(bytes)), bytes == text);
    }
}

TEST(BytesTest, HexIsLowercaseTwoDigitsPerByte) {
    EXPECT_EQ(HexLower(Bytes{0x00, 0x0f, 0xa0, 0xff}), "000fa0ff");
    EXPECT_EQ(HexLower({}), "");
}

}  // namespace
}  // namespace engine
