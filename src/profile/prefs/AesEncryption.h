#pragma once
// The profile's cipher: AES-128-CBC with PKCS#7 under a key and IV derived once from a pass
// phrase and a salt (PBKDF2-HMAC-SHA1, 100 iterations, 32 bytes: key then IV). Fixed key and IV
// mean the same text always encrypts the same way, which lets an encrypted tag be a key.
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace game {

class AesEncryption {
public:
    static constexpr int kIterations = 100;

    AesEncryption(std::string_view passPhrase, std::string_view salt);

    // Base64 of the cipher text of the UTF-8 bytes.
    std::string Encrypt(std::string_view plain) const;
    // None when the text is not Base64 or not whole blocks with valid padding.
    std::optional<std::string> Decrypt(std::string_view encrypted) const;

    const engine::Bytes& key() const { return key_; }
    const engine::Bytes& iv() const { return iv_; }

private:
    engine::Bytes key_;
    engine::Bytes iv_;
};

}  // namespace game
