/*
 * Derives a key and an IV in the constructor, then uses them to turn text into Base64 cipher text
 * and back. Encrypt and Decrypt change no member, so one object serves any number of texts. A text
 * reads back only through an object built with the same pass phrase and salt.
 */
#include "profile/prefs/AesEncryption.h"

#include "engine/core/Log.h"
#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Pbkdf2.h"

namespace game {

AesEncryption::AesEncryption(std::string_view passPhrase, std::string_view salt) {
    std::optional<engine::Bytes> derived = engine::Pbkdf2HmacSha1(engine::AsBytes(passPhrase), engine::AsBytes(salt),
                                                                  kIterations, 2 * engine::kAesKeySize);
    if (!derived) {
        engine::Log::Error("[AesEncryption] key derivation failed");
        derived = engine::Bytes(2 * engine::kAesKeySize, 0);
    }
    // The first 16 bytes are the key and the last 16 the IV; changing this split makes texts
    // already stored unreadable.
    key_.assign(derived->begin(), derived->begin() + engine::kAesKeySize);
    iv_.assign(derived->begin() + engine::kAesKeySize, derived->end());
}

std::string AesEncryption::Encrypt(std::string_view plain) const {
    std::optional<engine::Bytes> cipher = engine::Aes128CbcEncrypt(key_, iv_, engine::AsBytes(plain));
    // An empty result means failure, since padding gives even an empty text one cipher block.
    return cipher ? engine::Base64Encode(*cipher) : std::string();
}

std::optional<std::string> AesEncryption::Decrypt(std::string_view encrypted) const {
    std::optional<engine::Bytes> cipher = engine::Base64Decode(encrypted);
    if (!cipher) return std::nullopt;
    std::optional<engine::Bytes> plain = engine::Aes128CbcDecrypt(key_, iv_, *cipher);
    if (!plain) return std::nullopt;
    return engine::Utf8Text(*plain);
}

}  // namespace game
