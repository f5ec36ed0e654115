#pragma once
// MD5 and SHA-256 digests as lowercase hexadecimal (32 and 64 characters).
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine {

std::string Md5Hex(ByteView bytes);
std::string Sha256Hex(ByteView bytes);
// Of the UTF-8 bytes of a text.
inline std::string Md5Hex(std::string_view text) {
    return Md5Hex(AsBytes(text));
}
inline std::string Sha256Hex(std::string_view text) {
    return Sha256Hex(AsBytes(text));
}

}  // namespace engine
