/*
 * Settings start from the built-in values, are replaced by valid members of the JSON file, and
 * last by the environment. Every problem goes through one reporter, which collects or logs it, and
 * reading then carries on. A caller therefore gets a usable result even with no file at all.
 */
#include "profile/prefs/ProfileSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace game {

namespace {

struct ConfigFaults {
    std::string file;
    std::vector<engine::JsonError>* out;
    // `warning` matters only for logging; a collected fault does not carry it.
    void Add(std::string pointer, std::string message, bool warning = false) {
        engine::JsonError e{file, std::move(pointer), std::move(message)};
        if (out != nullptr)
            out->push_back(std::move(e));
        else if (warning)
            engine::Log::Warning(e.ToString() + "; built-in profile settings are used");
        else
            engine::Log::Error(e.ToString() + "; the built-in value is used");
    }
};

// Writes `out` only for a non-empty string, so after a fault the earlier value stands. A number,
// for example, reports "expected string, got number": the messages name the key or the type, never
// the value, which is secret.
void TakeMember(const nlohmann::ordered_json& doc, const char* key, std::string& out, ConfigFaults& faults) {
    std::string pointer = engine::JsonPointerAppend("", key);
    auto it = doc.find(key);
    if (it == doc.end())
        faults.Add(pointer, "missing member \"" + std::string(key) + "\"");
    else if (!it->is_string())
        faults.Add(pointer, std::string("expected string, got ") + it->type_name());
    else if (it->get_ref<const std::string&>().empty())
        faults.Add(pointer, "must not be empty");
    else
        out = it->get<std::string>();
}

void TakeEnvironment(const char* name, std::string& out) {
    const char* value = std::getenv(name);
    // A variable set to empty text counts as unset and cannot blank a setting.
    if (value != nullptr && *value != '\0') out = value;
}

}  // namespace

ProfileSettings ProfileSettings::Read() {
    return Read(engine::Resources::Root() / kConfigFile);
}

ProfileSettings ProfileSettings::Read(const std::filesystem::path& configFile, std::vector<engine::JsonError>* faults) {
    ProfileSettings settings;
    ConfigFaults report{configFile.string(), faults};
    std::ifstream in(configFile, std::ios::binary);
    if (!in) {
        report.Add("", "no such file", true);
    } else {
        std::stringstream text;
        text << in.rdbuf();
        engine::JsonError error;
        auto doc = engine::Resources::ParseJson(text.str(), configFile.string(), &error);
        if (!doc) {
            report.Add(error.pointer, error.message);
        } else if (!doc->is_object()) {
            report.Add("", std::string("expected object, got ") + doc->type_name());
        } else {
            // Each member is taken on its own, so a fault in one does not discard the other.
            TakeMember(*doc, "profilePassPhrase", settings.passPhrase, report);
            TakeMember(*doc, "profileSalt", settings.salt, report);
        }
    }
    // Must follow the file, or the file's values would win over the environment.
    TakeEnvironment("RUSHFIRE_PROFILE_PASS_PHRASE", settings.passPhrase);
    TakeEnvironment("RUSHFIRE_PROFILE_SALT", settings.salt);
    return settings;
}

}  // namespace game
