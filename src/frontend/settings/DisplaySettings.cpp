/*
 * Turns the display choices into JSON text and back, and keeps that text in a file. Load hands the
 * file's text to FromJson, which starts from the defaults, replaces the fields it can read and
 * collects the faults that Load then logs. Save writes the text to a partial file first and
 * renames it over the real one, so a failed write leaves the earlier settings in place. An empty
 * path means there is nowhere to keep them.
 */
#include "frontend/settings/DisplaySettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace game {

std::filesystem::path DisplaySettings::File() {
    return engine::Preferences::Default().FileBeside(kFileName);
}

std::string DisplaySettings::ToJson() const {
    nlohmann::ordered_json doc = {{"fullscreen", fullscreen}, {"vsync", vsync}};
    return doc.dump(2) + "\n";
}

DisplaySettings DisplaySettings::FromJson(std::string_view text, std::string_view fileName,
                                          std::vector<std::string>& faults) {
    DisplaySettings result;
    const std::string file(fileName);
    // The last argument turns exceptions off: broken text gives a discarded value, caught below
    // together with valid JSON that is no object, such as an array.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        faults.push_back(file + ": : not a JSON object");
        return result;
    }
    // An absent field keeps its default and is no fault. A value of another type, such as "vsync":
    // 1, is reported and keeps the default too.
    auto read = [&](const char* field, bool& into) {
        auto it = doc.find(field);
        if (it == doc.end()) return;
        if (it->is_boolean())
            into = it->get<bool>();
        else
            faults.push_back(file + ": /" + field + ": expected true or false");
    };
    read("fullscreen", result.fullscreen);
    read("vsync", result.vsync);
    return result;
}

DisplaySettings DisplaySettings::Load(const std::filesystem::path& file) {
    if (file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> faults;
    DisplaySettings settings = FromJson(text.str(), file.string(), faults);
    for (const std::string& f : faults) engine::Log::Error("Display settings: " + f);
    return settings;
}

bool DisplaySettings::Save(const std::filesystem::path& file) const {
    if (file.empty()) return false;
    const std::filesystem::path partial(file.string() + ".partial");
    {
        // The inner scope closes the stream before the rename, since Windows can refuse to rename
        // an open file. The flush comes before the check so that a failure in buffered output is
        // noticed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << ToJson();
        out.flush();
        if (!out) {
            engine::Log::Error("Display settings: cannot write " + partial.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        engine::Log::Error("Display settings: cannot write " + file.string() + ": " + error.message());
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace game
