#pragma once
// AES-128 in CBC mode with PKCS#7 padding.
#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine {

constexpr std::size_t kAesKeySize = 16;
constexpr std::size_t kAesBlockSize = 16;

// None (and an error in the log) only for a key or IV that is not 16 bytes.
std::optional<Bytes> Aes128CbcEncrypt(ByteView key, ByteView iv, ByteView plain);
// None for a wrong key or IV size, a cipher text that is not a whole, non-empty number of blocks,
// or bad padding (wrong key, altered text). Bad data is the caller's to judge: it is not logged.
std::optional<Bytes> Aes128CbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

}  // namespace engine
