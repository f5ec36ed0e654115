/*
 * Passes each text to the engine's digest functions and returns their hexadecimal result
 * unchanged.
 */
#include "profile/prefs/HashHelper.h"

#include "engine/crypto/Digest.h"

namespace game {

std::string HashHelper::HashMD5(std::string_view text) {
    return engine::Md5Hex(text);
}

std::string HashHelper::HashSHA256(std::string_view text) {
    return engine::Sha256Hex(text);
}

}  // namespace game
