/*
 * Builds, formats and extends the location part of JSON faults. Exception text from the library is
 * peeled from the front, first its prefix and then its pointer, and the remainder becomes the
 * message.
 */
#include "engine/resources/JsonError.h"

namespace engine {

std::string JsonError::ToString() const {
    return FormatJsonError(*this);
}

std::string FormatJsonError(const JsonError& error) {
    std::string out = error.file;
    // An empty pointer drops the middle part: "a.json: /hp: message" becomes "a.json: message".
    if (!error.pointer.empty()) out += ": " + error.pointer;
    out += ": " + error.message;
    return out;
}

JsonError JsonErrorFromException(std::string file, std::string_view basePointer, const std::exception& e) {
    std::string_view text = e.what();
    // "[json.exception.type_error.302] (/a/b) type must be number, but is string"
    if (text.starts_with("[json.exception.")) {
        size_t close = text.find("] ");
        if (close != std::string_view::npos) text.remove_prefix(close + 2);
    }
    std::string pointer(basePointer);
    // "() " names the root of the value; its empty pointer then resolves to basePointer itself.
    if (text.starts_with("(/") || text.starts_with("() ")) {
        size_t close = text.find(") ");
        if (close != std::string_view::npos) {
            std::string_view named = text.substr(1, close - 1);
            text.remove_prefix(close + 2);
            // The character after the base must be a slash, so that base "/a" does not claim
            // "/ab". With that base, "/a/b" is kept as it is and "/c" becomes "/a/c".
            bool under = named.starts_with(basePointer) &&
                         (named.size() == basePointer.size() || named[basePointer.size()] == '/');
            pointer = under ? std::string(named) : std::string(basePointer) + std::string(named);
        }
    }
    return {std::move(file), std::move(pointer), std::string(text)};
}

// Escapes go to the output and are not scanned again, so "a/b~" turns into "a~1b~0".
std::string JsonPointerAppend(std::string_view pointer, std::string_view token) {
    std::string out(pointer);
    out += '/';
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Decimal digits need no escaping.
std::string JsonPointerAppend(std::string_view pointer, size_t index) {
    return std::string(pointer) + "/" + std::to_string(index);
}

}  // namespace engine
