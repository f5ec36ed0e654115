/*
 * Converts between bytes and Base64 text by packing each group into a 24-bit number, three bytes
 * on one side and four 6-bit digits on the other. The decoder looks digits up in a reverse table
 * built at compile time from the encoder's alphabet, so the two cannot drift apart.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character to its value from 0 to 63, or -1 outside the alphabet. "=" gets -1 too, which
// is how misplaced padding is refused.
constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverse();

}  // namespace

std::string Base64Encode(ByteView bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        text += kAlphabet[v >> 18];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: the single byte 0x4D gives digits 19 and 16, so
        // "TQ==".
        const uint32_t v = uint32_t{bytes[i]} << 16 | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
        text += kAlphabet[v >> 18];
        text += kAlphabet[(v >> 12) & 63];
        text += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t digits = last ? 4 - padding : 4;
        uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            int8_t d = 0;
            // Padded places add a zero digit, so the real ones keep their bit positions: "TQ=="
            // gives 0x4D0000, and only the top byte is stored.
            if (k < digits) {
                d = kReverse[static_cast<uint8_t>(text[i + k])];
                if (d < 0) return std::nullopt;
            }
            v = v << 6 | static_cast<uint32_t>(d);
        }
        bytes.push_back(static_cast<uint8_t>(v >> 16));
        if (digits > 2) bytes.push_back(static_cast<uint8_t>(v >> 8));
        if (digits > 3) bytes.push_back(static_cast<uint8_t>(v));
    }
    return bytes;
}

}  // namespace engine
