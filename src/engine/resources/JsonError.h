#pragma once
// A fault in authored JSON: the file, the JSON pointer of the faulty value and what is wrong.
// Every loader reports it the same way: "<file>: <pointer>: <message>".
#include <exception>
#include <string>
#include <string_view>

namespace engine {

struct JsonError {
    std::string file;
    std::string pointer;  // RFC 6901; empty for the whole document
    std::string message;

    std::string ToString() const;
};

std::string FormatJsonError(const JsonError& error);

// Turns an exception of the JSON library into an error of `file`. The library's own prefix is
// dropped; the pointer it names (diagnostic builds) is used when it lies under `basePointer`,
// is placed under it when it does not (the value was a copy), and `basePointer` is used alone
// when the library names none.
JsonError JsonErrorFromException(std::string file, std::string_view basePointer, const std::exception& e);

// Appends one reference token to a JSON pointer, escaping "~" and "/".
std::string JsonPointerAppend(std::string_view pointer, std::string_view token);
std::string JsonPointerAppend(std::string_view pointer, size_t index);

}  // namespace engine
