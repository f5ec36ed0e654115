/*
 * Converts JSON values to vectors, colours, layers and layer masks, and throws when a value does
 * not fit. Vector and colour readers throw the library's type_error with the value attached; layer
 * readers throw JsonFault with the file and pointer handed in by the caller. Numbers pass through
 * the checked conversions of JsonNumber.h.
 */
#include "engine/resources/JsonUtil.h"

#include <string>

#include "engine/core/Layers.h"
#include "engine/resources/JsonNumber.h"

namespace engine {
namespace {
// Passing &j lets diagnostic builds of the library put the value's pointer in the text. Being
// noreturn, it can end a reader that has no value to return.
[[noreturn]] void Wrong(const Json& j, const std::string& what) {
    throw Json::type_error::create(302, what + ", but is " + std::string(j.type_name()), &j);
}

// The fallback covers an absent member only; a member that is present but null is not a number and
// throws.
float Member(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : ReadJsonNumber<float>(*it);
}

float Number(const Json& j) {
    return ReadJsonNumber<float>(j);
}

// A colour channel: a number in 0..1.
float Channel(const Json& j) {
    float v = ReadJsonNumber<float>(j);
    if (v < 0 || v > 1) Wrong(j, "colour channels lie in 0..1, not " + j.dump());
    return v;
}

// Returns -1 for a character that is not a hex digit; callers must test for it before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Vector2 ReadVector2(const Json& j) {
    if (j.is_array()) {
        if (j.size() != 2) Wrong(j, "vector must be [x, y]");
        return {Number(j[0]), Number(j[1])};
    }
    // Unlike the array form, an object may leave members out: {"x": 2} reads as (2, 0) and {} as
    // (0, 0).
    if (j.is_object()) return {Member(j, "x", 0), Member(j, "y", 0)};
    Wrong(j, "vector must be [x, y] or {\"x\", \"y\"}");
}

Vector3 ReadVector3(const Json& j) {
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 3) Wrong(j, "vector must be [x, y] or [x, y, z]");
        // A two-element array is accepted as a point with z = 0.
        return {Number(j[0]), Number(j[1]), j.size() == 3 ? Number(j[2]) : 0.0f};
    }
    if (j.is_object()) return {Member(j, "x", 0), Member(j, "y", 0), Member(j, "z", 0)};
    Wrong(j, "vector must be [x, y, z] or {\"x\", \"y\", \"z\"}");
}

Color ReadColor(const Json& j) {
    if (j.is_array()) {
        if (j.size() != 3 && j.size() != 4) Wrong(j, "colour must be [r, g, b] or [r, g, b, a]");
        // Channels are fractions, not bytes, so [255, 0, 0] throws. Three elements mean full
        // alpha.
        return {Channel(j[0]), Channel(j[1]), Channel(j[2]), j.size() == 4 ? Channel(j[3]) : 1.0f};
    }
    if (j.is_object()) {
        // {"r", "g", "b", "a"}, any of them (an absent channel is full); nothing else.
        if (j.empty()) Wrong(j, "colour object names no channel of \"r\", \"g\", \"b\" and \"a\"");
        // Since an absent channel reads as 1, a misspelt name would otherwise pass unnoticed as
        // full intensity.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "r" && it.key() != "g" && it.key() != "b" && it.key() != "a")
                Wrong(j, "colour object has only \"r\", \"g\", \"b\" and \"a\", not \"" + it.key() + "\"");
        // The contains test must come first: operator[] on a const object requires the key to
        // exist. {"r": 0.5} gives (0.5, 1, 1, 1).
        auto channel = [&](const char* key) { return j.contains(key) ? Channel(j[key]) : 1.0f; };
        return {channel("r"), channel("g"), channel("b"), channel("a")};
    }
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        // The leading "#" is optional.
        size_t start = !text.empty() && text[0] == '#' ? 1 : 0;
        size_t digits = text.size() - start;
        if (digits != 6 && digits != 8) Wrong(j, "colour text must be \"#rrggbb\" or \"#rrggbbaa\"");
        // Alpha keeps this 1 when the text has six digits, as the loop then fills three channels.
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < digits / 2; ++i) {
            int hi = HexDigit(text[start + 2 * i]);
            int lo = HexDigit(text[start + 2 * i + 1]);
            if (hi < 0 || lo < 0) Wrong(j, "colour text must be hexadecimal");
            // Two digits form a byte scaled to 0..1: "#ff8000" gives 1, 128/255 (about 0.502) and
            // 0.
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    Wrong(j, "colour must be [r, g, b(, a)], {\"r\", \"g\", \"b\"} or \"#rrggbb\"");
}

namespace {
// A fault told no file reads "(/pointer) message", the form the template loader places under
// the component it was configuring.
std::string FaultText(const JsonError& e) {
    if (!e.file.empty()) return FormatJsonError(e);
    // JsonErrorFromException can split this form back into pointer and message.
    return e.pointer.empty() ? e.message : "(" + e.pointer + ") " + e.message;
}
}  // namespace

// The base class is initialised first, so the text is built before error is moved into the member.
JsonFault::JsonFault(JsonError error) : std::runtime_error(FaultText(error)), error_(std::move(error)) {}

int ReadLayer(const Json& name, std::string_view file, std::string_view pointer) {
    if (!name.is_string())
        throw JsonFault({std::string(file), std::string(pointer),
                         std::string("expected a layer name, got ") + name.type_name()});
    const auto& text = name.get_ref<const std::string&>();
    int layer = Layers::NameToLayer(text);
    // A negative layer marks an unknown name; throwing here means callers receive only
    // non-negative layers.
    if (layer < 0) throw JsonFault({std::string(file), std::string(pointer), "unknown layer \"" + text + "\""});
    return layer;
}

int ReadLayerMask(const Json& value, std::string_view file, std::string_view pointer) {
    // An integer is taken as the mask bits themselves, so -1 sets every bit. One outside the range
    // of int, such as 3000000000, throws instead of wrapping.
    if (value.is_number_integer()) {
        std::string fault = JsonNumberFault<int>(value);
        if (!fault.empty()) throw JsonFault({std::string(file), std::string(pointer), fault});
        return JsonNumberValue<int>(value);
    }
    if (!value.is_array())
        throw JsonFault({std::string(file), std::string(pointer),
                         std::string("expected a list of layer names, got ") + value.type_name()});
    // An empty list gives mask 0, and repeated names change nothing because bits are ORed. A bad
    // second entry under "/mask" is reported at "/mask/1".
    int mask = 0;
    for (size_t i = 0; i < value.size(); ++i)
        mask |= Layers::Mask(ReadLayer(value[i], file, JsonPointerAppend(pointer, i)));
    return mask;
}

// The pointer starts at `fields`, so faults read "/key" relative to that object. A null member
// counts as present and throws instead of giving the fallback.
int ReadLayerMask(const Json& fields, const char* key, int fallback, std::string_view file) {
    auto it = fields.find(key);
    return it == fields.end() ? fallback : ReadLayerMask(*it, file, JsonPointerAppend("", key));
}

}  // namespace engine
