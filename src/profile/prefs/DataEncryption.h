#pragma once
// The stored form of every profile key and value: check text, ".", Base64 cipher text. One
// instance serves the whole profile.
#include <optional>
#include <string>
#include <string_view>

#include "profile/prefs/AesEncryption.h"

namespace game {

class DataEncryption {
public:
    enum class HASH_MODE { MODE_0_NO_HASH = 0, MODE_1_MD5 = 1, MODE_2_SHA256 = 2 };

    // What Decrypt found: the check may fail on a well-formed text, or the cipher part may not
    // decode at all (the typed values treat the two differently).
    enum class DecryptStatus { Ok, CheckFailed, Undecodable };
    struct DecryptResult {
        DecryptStatus status = DecryptStatus::Undecodable;
        std::string text;
    };

    DataEncryption(std::string_view passPhrase, std::string_view salt);

    std::string Encrypt(std::string_view plain) const;
    // The plain text, or none when the check fails or the text does not decode.
    std::optional<std::string> Decrypt(std::string_view stored) const;
    DecryptResult DecryptDetailed(std::string_view stored) const;

    static std::string Hash(std::string_view plain, HASH_MODE mode);

    static constexpr char delimiter = '.';
    HASH_MODE encryptionHashMode = HASH_MODE::MODE_1_MD5;
    HASH_MODE decryptionHashMode = HASH_MODE::MODE_1_MD5;
    const AesEncryption& aesEncryption() const { return aes_; }

private:
    AesEncryption aes_;
};

}  // namespace game
