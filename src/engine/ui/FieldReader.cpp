/*
 * Reads typed values out of one JSON object and collects faults as text instead of throwing them.
 * Each getter goes through Take, which finds the key and notes it as read, then checks the type
 * and range; a bad value adds an error to the shared LoadReport and the caller gets its fallback.
 * ReportUnread compares the object's keys with those notes, so it belongs after the last read.
 */
#include "engine/ui/FieldReader.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonError.h"
#include "engine/resources/JsonNumber.h"

namespace engine::ui {

namespace {
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Gives 0 to 15, or -1 for anything that isn't a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Colours as the other authored files write them: [r, g, b(, a)] in 0..1, {"r", "g", "b", "a"}
// (any of them), or "#rrggbb(aa)". False when the shape is wrong or a channel is outside 0..1.
bool ParseColour(const Json& j, Color& out) {
    // The fault check has to come first: the value is converted once the JSON is known to hold a
    // number that fits a float.
    auto channel = [](const Json& v, float& to) {
        if (!JsonNumberFault<float>(v).empty()) return false;
        to = JsonNumberValue<float>(v);
        return to >= 0 && to <= 1;
    };
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Starts at full, so a colour without alpha is opaque.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i)
            if (!channel(j[i], v[i])) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_object()) {
        // Any of the channels (an absent one is full), at least one, and nothing else.
        Color c;
        const char* keys[] = {"r", "g", "b", "a"};
        float* dst[] = {&c.r, &c.g, &c.b, &c.a};
        size_t found = 0;
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) continue;
            if (!channel(*it, *dst[i])) return false;
            ++found;
        }
        // Every key must have been one of the four: {"r": 1, "x": 0} has one match but two keys
        // and is refused.
        if (found == 0 || found != j.size()) return false;
        out = c;
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // '#' with three or four pairs of digits. The odd length also means that s[i + 1] below
        // stays inside the string.
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // Two digits make 0..255, scaled to 0..1: "80" is 128, about 0.502.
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

// The object and the report are kept by reference and must outlive the reader.
FieldReader::FieldReader(const Json& object, std::string path, LoadReport& report)
    : object_(object), path_(std::move(path)), report_(report) {}

std::string FieldReader::KeyPath(std::string_view key) const {
    return JsonPointerAppend(path_, key);
}

// Does not mark the key as read, so a key that is merely tested for still gets the unknown field
// warning.
bool FieldReader::Has(std::string_view key) const {
    return object_.is_object() && object_.find(std::string(key)) != object_.end();
}

// Marks the key before its value is checked. A field of the wrong type therefore gives an error
// but no unknown field warning as well. The pointer leads into the object itself, and a key read
// twice is noted once.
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
    // A number can still fail here if it does not fit a float; the fault text becomes the message.
    if (std::string fault = JsonNumberFault<float>(*j); !fault.empty()) {
        Error(key, fault);
        return fallback;
    }
    return JsonNumberValue<float>(*j);
}

int FieldReader::Int(std::string_view key, int fallback) {
    const Json* j = Take(key);
    if (j == nullptr) return fallback;
    // Goes by how the number is written: 3 is accepted, 3.0 is a floating-point value in JSON and
    // is refused.
    if (!j->is_number_integer()) {
        Error(key, "expected a whole number");
        return fallback;
    }
    if (std::string fault = JsonNumberFault<int>(*j); !fault.empty()) {
        Error(key, fault);
        return fallback;
    }
    return JsonNumberValue<int>(*j);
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
    auto fits = [](const Json& v) { return JsonNumberFault<float>(v).empty(); };
    if (j->is_array() && j->size() == 2 && fits((*j)[0]) && fits((*j)[1]))
        return {JsonNumberValue<float>((*j)[0]), JsonNumberValue<float>((*j)[1])};
    // Exactly two members, both present by name, leaves no room for a stray key.
    if (j->is_object() && j->size() == 2 && j->contains("x") && j->contains("y") && fits((*j)["x"]) && fits((*j)["y"]))
        return {JsonNumberValue<float>((*j)["x"]), JsonNumberValue<float>((*j)["y"])};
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

// There is no fallback argument: `out` is left untouched when the key is missing or wrong, so the
// caller fills in its defaults beforehand.
void FieldReader::Sides(std::string_view key, float out[4]) {
    const Json* j = Take(key);
    if (j == nullptr) return;
    auto fits = [](const Json& v) { return JsonNumberFault<float>(v).empty(); };
    if (fits(*j)) {
        std::fill(out, out + 4, JsonNumberValue<float>(*j));
        return;
    }
    // All four are checked before the first is written, so a bad entry can't leave `out` half
    // changed.
    if (j->is_array() && j->size() == 4 && std::all_of(j->begin(), j->end(), fits)) {
        for (size_t i = 0; i < 4; ++i) out[i] = JsonNumberValue<float>((*j)[i]);
        return;
    }
    Error(key, "expected a number or [left, top, right, bottom]");
}

// Returns the number paired with the first matching name. A value that isn't a string gets the
// same error as an unknown name, listing the names that are allowed.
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

// Looks at this object's own keys and not inside nested values. An unread key is a warning, so it
// leaves the report's ok() true.
void FieldReader::ReportUnread() {
    if (!object_.is_object()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (std::find(read_.begin(), read_.end(), it.key()) == read_.end())
            report_.Warning(KeyPath(it.key()), "unknown field");
}

}  // namespace engine::ui
