#include "engine/crypto/Bytes.h"

namespace engine {

namespace {

// Length of the well-formed sequence starting at `i`, or 0 with `bad` set to the bytes to replace.
std::size_t SequenceLength(ByteView b, std::size_t i, std::size_t& bad) {
    const uint8_t lead = b[i];
    bad = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // A truncated or broken sequence is replaced as one unit up to the first byte that does not fit.
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= b.size()) {
            bad = k;
            return 0;
        }
        const uint8_t c = b[i + k];
        const bool fits = k == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
        if (!fits) {
            bad = k;
            return 0;
        }
    }
    return length;
}

}  // namespace

bool IsValidUtf8(ByteView bytes) {
    std::size_t bad = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = SequenceLength(bytes, i, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Utf8Text(ByteView bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t bad = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = SequenceLength(bytes, i, bad);
        if (n == 0) {
            text += "\xEF\xBF\xBD";
            i += bad;
        } else {
            text.append(reinterpret_cast<const char*>(bytes.data() + i), n);
            i += n;
        }
    }
    return text;
}

std::string HexLower(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0x0F];
    }
    return hex;
}

}  // namespace engine
