#pragma once
// The build's profile secrets: the pass phrase and salt from which the storage key is derived.
// Read from the "profilePassPhrase" and "profileSalt" members of assets/config.json, overridden
// by RUSHFIRE_PROFILE_PASS_PHRASE and RUSHFIRE_PROFILE_SALT. Changing them makes every stored
// profile unreadable, so the defaults are those every profile so far was written with. The
// values are secrets: never log them.
#include <filesystem>
#include <string>

namespace game {

struct ProfileSettings {
    static constexpr const char* kDefaultPassPhrase = "qjv";
    static constexpr const char* kDefaultSalt = "Hw4RbLp8";
    static constexpr const char* kConfigFile = "config.json";

    std::string passPhrase = kDefaultPassPhrase;
    std::string salt = kDefaultSalt;

    // From <assets>/config.json (a missing or unreadable file or member keeps the default; other
    // members are ignored), then the environment.
    static ProfileSettings Read();
    static ProfileSettings Read(const std::filesystem::path& configFile);
};

}  // namespace game
