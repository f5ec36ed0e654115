#pragma once
// The build's profile secrets: the pass phrase and salt from which the storage key is derived.
// Read from the "profilePassPhrase" and "profileSalt" members of assets/config.json, overridden
// by RUSHFIRE_PROFILE_PASS_PHRASE and RUSHFIRE_PROFILE_SALT. Changing them makes every stored
// profile unreadable, so the defaults are those every profile so far was written with. The
// values are secrets: never log them.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/JsonError.h"

namespace game {

struct ProfileSettings {
    static constexpr const char* kDefaultPassPhrase = "qjv";
    static constexpr const char* kDefaultSalt = "Hw4RbLp8";
    static constexpr const char* kConfigFile = "config.json";

    std::string passPhrase = kDefaultPassPhrase;
    std::string salt = kDefaultSalt;

    // From <assets>/config.json, then the environment. The file must be a JSON object with both
    // members as non-empty texts (other members are ignored); a member that is missing or of
    // another kind keeps its built-in value. Each fault names the file and the member's JSON
    // path: it is written to `faults` when given, else logged (an error; a missing file is a
    // warning).
    static ProfileSettings Read();
    static ProfileSettings Read(const std::filesystem::path& configFile,
                                std::vector<engine::JsonError>* faults = nullptr);
};

}  // namespace game
