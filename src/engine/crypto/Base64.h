#pragma once
// Standard Base64 (RFC 4648: "+", "/", "=" padding), on one line.
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine {

std::string Base64Encode(ByteView bytes);
// None for anything but whole padded groups of the standard alphabet: wrong length, other
// characters (white space included), or "=" anywhere but the last one or two places. Unused low
// bits of the last digit are ignored, as common decoders do.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine
