#pragma once
// Byte buffers and the UTF-8 text <-> bytes helpers the cipher and digests work on.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// The bytes of a text as they are (texts are UTF-8 throughout the game), without a copy.
inline ByteView AsBytes(std::string_view text) {
    return ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
// A copy of the UTF-8 bytes of a text.
inline Bytes Utf8Bytes(std::string_view text) {
    const ByteView view = AsBytes(text);
    return Bytes(view.begin(), view.end());
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(ByteView bytes);
// Decodes bytes to text as a standard UTF-8 decoder does: each ill-formed sequence becomes U+FFFD.
std::string Utf8Text(ByteView bytes);

// Lowercase hexadecimal, two digits per byte.
std::string HexLower(ByteView bytes);

}  // namespace engine
