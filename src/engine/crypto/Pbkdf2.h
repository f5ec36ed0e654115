#pragma once
// Key derivation: PBKDF2 with HMAC-SHA-1 (RFC 2898).
#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine {

// `length` derived bytes. None (logged) for fewer than 1 iteration or a length of 0.
std::optional<Bytes> Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);

}  // namespace engine
