#include "profile/prefs/ProfileCheck.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

constexpr const char* kCheckText = "rushfire profile";

// The saved list of a check value, or none when it does not read with this pass phrase.
std::optional<std::set<std::string>> ReadCheck(const engine::Preferences& prefs, const char* key,
                                               const DataEncryption& encryption) {
    if (!prefs.Has(key)) return std::nullopt;
    std::optional<std::string> plain = encryption.Decrypt(prefs.Get(key));
    if (!plain) return std::nullopt;
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(*plain, nullptr, false);
    if (!json.is_object() || json.value("check", std::string()) != kCheckText) return std::nullopt;
    std::set<std::string> saved;
    if (auto it = json.find("saved"); it != json.end() && it->is_array()) {
        for (const nlohmann::ordered_json& tag : *it)
            if (tag.is_string()) saved.insert(tag.get<std::string>());
    }
    return saved;
}

}  // namespace

ProfileCheck::Reading ProfileCheck::Read(const engine::Preferences& prefs, const DataEncryption& encryption) {
    Reading reading;
    std::optional<std::set<std::string>> saved = ReadCheck(prefs, kKey, encryption);
    if (!saved) saved = ReadCheck(prefs, kTwinKey, encryption);
    if (saved) {
        reading.passPhrase = PassPhrase::Fits;
        reading.saved = std::move(*saved);
        return reading;
    }
    // No readable check value (a damaged one, or a profile from before it): the item keys tell.
    // Every item key is an encrypted tag, so with the right pass phrase some key decrypts.
    bool encryptedKeys = prefs.Has(kKey) || prefs.Has(kTwinKey);
    for (const auto& [key, value] : prefs.Values()) {
        if (key.find(DataEncryption::delimiter) == std::string::npos) continue;
        if (encryption.Decrypt(key)) {
            reading.passPhrase = PassPhrase::Fits;
            return reading;
        }
        encryptedKeys = true;
    }
    reading.passPhrase = encryptedKeys ? PassPhrase::Other : PassPhrase::Unknown;
    return reading;
}

void ProfileCheck::Write(engine::Preferences& prefs, const DataEncryption& encryption,
                         const std::set<std::string>& saved) {
    std::string text = "{\"check\":\"";
    text += kCheckText;
    text += "\",\"saved\":[";
    bool first = true;
    for (const std::string& tag : saved) {
        if (!first) text += ',';
        first = false;
        // Tags are plain names (letters, digits, '_'): nothing in them needs escaping.
        text += '"';
        text += tag;
        text += '"';
    }
    text += "]}";
    const std::string stored = encryption.Encrypt(text);
    prefs.Set(kKey, stored);
    prefs.Set(kTwinKey, stored);
}

}  // namespace game
