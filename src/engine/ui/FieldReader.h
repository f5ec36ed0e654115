#pragma once
// Reads one widget's fields from a screen file, remembering the JSON path so every fault
// names the file and the place ("UI/Menu: /children/2/size: expected [x, y]").
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine::ui {

using Json = nlohmann::ordered_json;

// What went wrong while loading one screen file.
struct LoadReport {
    std::string source;  // resource path or file name
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    void Error(std::string_view path, std::string_view message);
    void Warning(std::string_view path, std::string_view message);
    bool ok() const { return errors.empty(); }
};

class FieldReader {
public:
    FieldReader(const Json& object, std::string path, LoadReport& report);

    const std::string& path() const { return path_; }
    LoadReport& report() { return report_; }
    bool Has(std::string_view key) const;

    // Each returns `fallback` when the key is missing, and reports a wrong type.
    float Float(std::string_view key, float fallback);
    int Int(std::string_view key, int fallback);
    bool Bool(std::string_view key, bool fallback);
    std::string String(std::string_view key, std::string fallback);
    Vector2 Vec2(std::string_view key, Vector2 fallback);
    Color Colour(std::string_view key, Color fallback);
    // Four numbers [left, top, right, bottom], or one number for all sides.
    void Sides(std::string_view key, float out[4]);
    // A name out of a fixed list, matched without regard to case.
    int Choice(std::string_view key, int fallback, std::initializer_list<std::pair<std::string_view, int>> names);
    // The raw value (marked as read), or null.
    const Json* Raw(std::string_view key);

    void Error(std::string_view key, std::string_view message);
    // Warns once for every key nothing has read (usually a typo).
    void ReportUnread();

private:
    const Json* Take(std::string_view key);
    std::string KeyPath(std::string_view key) const;

    const Json& object_;
    std::string path_;
    LoadReport& report_;
    std::vector<std::string> read_;
};

}  // namespace engine::ui
