#include "engine/ui/FieldReader.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonError.h"

namespace engine::ui {

namespace {
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Colours as the other authored files write them: [r, g, b(, a)] in 0..1, {"r": ..},
// or "#rrggbb(aa)". False when the shape is wrong.
bool ParseColour(const Json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            v[i] = j[i].get<float>();
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_object()) {
        Color c;
        const char* keys[] = {"r", "g", "b", "a"};
        float* dst[] = {&c.r, &c.g, &c.b, &c.a};
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) continue;
            if (!it->is_number()) return false;
            *dst[i] = it->get<float>();
        }
        out = c;
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return false;
            v[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return false;
}
}  // namespace

// The same "<file>: <pointer>: <message>" form as every other content loader.
void LoadReport::Error(std::string_view path, std::string_view message) {
    errors.push_back(JsonError{source, std::string(path), std::string(message)}.ToString());
}

void LoadReport::Warning(std::string_view path, std::string_view message) {
    warnings.push_back(JsonError{source, std::string(path), std::string(message)}.ToString());
}

FieldReader::FieldReader(const Json& object, std::string path, LoadReport& report)
    : object_(object), path_(std::move(path)), report_(report) {}

std::string FieldReader::KeyPath(std::string_view key) const {
    return JsonPointerAppend(path_, key);
}

bool FieldReader::Has(std::string_view key) const {
    return object_.is_object() && object_.find(std::string(key)) != object_.end();
}

const Json* FieldReader::Take(std::string_view key) {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(std::string(key));
    if (it == object_.end()) return nullptr;
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
    return &*it;
}

const Json* FieldReader::Raw(std::string_view key) {
    return Take(key);
}

void FieldReader::Error(std::string_view key, std::string_view message) {
    report_.Error(KeyPath(key), message);
}

float FieldReader::Float(std::string_view key, float fallback) {
    const Json* j = Take(key);
    if (j == nullptr) return fallback;
    if (!j->is_number()) {
        Error(key, "expected a number");
        return fallback;
    }
    return j->get<float>();
}

int FieldReader::Int(std::string_view key, int fallback) {
    const Json* j = Take(key);
    if (j == nullptr) return fallback;
    if (!j->is_number_integer()) {
        Error(key, "expected a whole number");
        return fallback;
    }
    return j->get<int>();
}

bool FieldReader::Bool(std::string_view key, bool fallback) {
    const Json* j = Take(key);
    if (j == nullptr) return fallback;
    if (!j->is_boolean()) {
        Error(key, "expected true or false");
        return fallback;
    }
    return j->get<bool>();
}

std::string FieldReader::String(std::string_view key, std::string fallback) {
    const Json* j = Take(key);
    if (j == nullptr) return fallback;
    if (!j->is_string()) {
        Error(key, "expected a text");
        return fallback;
    }
    return j->get<std::string>();
}

Vector2 FieldReader::Vec2(std::string_view key, Vector2 fallback) {
    const Json* j = Take(key);
    if (j == nullptr) return fallback;
    if (j->is_array() && j->size() == 2 && (*j)[0].is_number() && (*j)[1].is_number())
        return {(*j)[0].get<float>(), (*j)[1].get<float>()};
    if (j->is_object() && j->contains("x") && j->contains("y") && (*j)["x"].is_number() && (*j)["y"].is_number())
        return {(*j)["x"].get<float>(), (*j)["y"].get<float>()};
    Error(key, "expected [x, y]");
    return fallback;
}

Color FieldReader::Colour(std::string_view key, Color fallback) {
    const Json* j = Take(key);
    if (j == nullptr) return fallback;
    Color c;
    if (!ParseColour(*j, c)) {
        Error(key, "expected a colour ([r, g, b, a] in 0..1 or \"#rrggbbaa\")");
        return fallback;
    }
    return c;
}

void FieldReader::Sides(std::string_view key, float out[4]) {
    const Json* j = Take(key);
    if (j == nullptr) return;
    if (j->is_number()) {
        std::fill(out, out + 4, j->get<float>());
        return;
    }
    if (j->is_array() && j->size() == 4 &&
        std::all_of(j->begin(), j->end(), [](const Json& v) { return v.is_number(); })) {
        for (int i = 0; i < 4; ++i) out[i] = (*j)[i].get<float>();
        return;
    }
    Error(key, "expected a number or [left, top, right, bottom]");
}

int FieldReader::Choice(std::string_view key, int fallback,
                        std::initializer_list<std::pair<std::string_view, int>> names) {
    const Json* j = Take(key);
    if (j == nullptr) return fallback;
    if (j->is_string()) {
        for (const auto& [name, value] : names)
            if (SameText(name, j->get_ref<const std::string&>())) return value;
    }
    std::string expected = "expected one of";
    for (const auto& n : names) expected += " \"" + std::string(n.first) + "\"";
    Error(key, expected);
    return fallback;
}

void FieldReader::ReportUnread() {
    if (!object_.is_object()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (std::find(read_.begin(), read_.end(), it.key()) == read_.end())
            report_.Warning(KeyPath(it.key()), "unknown field");
}

}  // namespace engine::ui
