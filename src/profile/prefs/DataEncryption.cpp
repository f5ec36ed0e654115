/*
 * Stores a digest of the plain text in front of its cipher text, so that reading can tell whether
 * the decrypted text is the one that was written. Encrypt hashes and joins, DecryptDetailed
 * splits, decrypts and compares, and Decrypt reduces that outcome to a text or none. The two hash
 * modes are set separately and must match for a text to read back.
 */
#include "profile/prefs/DataEncryption.h"

#include <vector>

#include "profile/prefs/HashHelper.h"

namespace game {

DataEncryption::DataEncryption(std::string_view passPhrase, std::string_view salt) : aes_(passPhrase, salt) {}

std::string DataEncryption::Hash(std::string_view plain, HASH_MODE mode) {
    switch (mode) {
        case HASH_MODE::MODE_1_MD5:
            return HashHelper::HashMD5(plain);
        case HASH_MODE::MODE_2_SHA256:
            return HashHelper::HashSHA256(plain);
        case HASH_MODE::MODE_0_NO_HASH:
            break;
    }
    return {};
}

std::string DataEncryption::Encrypt(std::string_view plain) const {
    std::string cipher = aes_.Encrypt(plain);
    if (encryptionHashMode == HASH_MODE::MODE_0_NO_HASH) return cipher;
    std::string out = Hash(plain, encryptionHashMode);
    // Neither hexadecimal nor Base64 uses '.', so the split on reading is unambiguous.
    out += delimiter;
    out += cipher;
    return out;
}

DataEncryption::DecryptResult DataEncryption::DecryptDetailed(std::string_view stored) const {
    DecryptResult result;
    if (decryptionHashMode == HASH_MODE::MODE_0_NO_HASH) {
        std::optional<std::string> plain = aes_.Decrypt(stored);
        if (plain) result = {DecryptStatus::Ok, std::move(*plain)};
        return result;
    }
    // Split at the delimiter, dropping empty pieces: exactly a check and a cipher part.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= stored.size()) {
        size_t end = stored.find(delimiter, start);
        if (end == std::string_view::npos) end = stored.size();
        // "ab..cd" gives the two pieces "ab" and "cd".
        if (end > start) pieces.push_back(stored.substr(start, end - start));
        start = end + 1;
    }
    // A text without a delimiter counts as CheckFailed, not Undecodable, and a string item then
    // loads as none.
    if (pieces.size() != 2) {
        result.status = DecryptStatus::CheckFailed;
        return result;
    }
    std::optional<std::string> plain = aes_.Decrypt(pieces[1]);
    // The status is still the default, Undecodable.
    if (!plain) return result;
    // The digest covers the plain text, so it can be compared only after decryption.
    if (Hash(*plain, decryptionHashMode) != pieces[0]) {
        result.status = DecryptStatus::CheckFailed;
        return result;
    }
    result = {DecryptStatus::Ok, std::move(*plain)};
    return result;
}

std::optional<std::string> DataEncryption::Decrypt(std::string_view stored) const {
    DecryptResult result = DecryptDetailed(stored);
    if (result.status != DecryptStatus::Ok) return std::nullopt;
    return std::move(result.text);
}

}  // namespace game
