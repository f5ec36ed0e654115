#include "profile/prefs/ProfileSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace game {

namespace {

void TakeMember(const nlohmann::ordered_json& doc, const char* key, std::string& out, const std::string& file) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_string() && !it->get_ref<const std::string&>().empty())
        out = it->get<std::string>();
    else
        engine::Log::Warning(file + ": \"" + key + "\" is not a text; the built-in value is used");
}

void TakeEnvironment(const char* name, std::string& out) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') out = value;
}

}  // namespace

ProfileSettings ProfileSettings::Read() {
    return Read(engine::Resources::Root() / kConfigFile);
}

ProfileSettings ProfileSettings::Read(const std::filesystem::path& configFile) {
    ProfileSettings settings;
    std::ifstream in(configFile, std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (doc.is_object()) {
            TakeMember(doc, "profilePassPhrase", settings.passPhrase, configFile.string());
            TakeMember(doc, "profileSalt", settings.salt, configFile.string());
        } else {
            engine::Log::Warning(configFile.string() + ": not a JSON object; built-in profile settings are used");
        }
    }
    TakeEnvironment("RUSHFIRE_PROFILE_PASS_PHRASE", settings.passPhrase);
    TakeEnvironment("RUSHFIRE_PROFILE_SALT", settings.salt);
    return settings;
}

}  // namespace game
