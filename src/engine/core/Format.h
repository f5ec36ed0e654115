#pragma once
// Number rounding and the number texts the game shows ("n0", "f1", "D2", "00").
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int RoundHalfEven(double value);
int64_t RoundHalfEven64(double value);

// "n0": grouped thousands, no decimals (1234567 -> "1,234,567").
std::string TextN0(double value);
// "fN": fixed decimals, rounded half to even on the decimal value shown.
std::string TextF(double value, int decimals);
// "DN" and "00": integer zero padded to at least `width` digits (sign kept in front).
std::string TextD(int64_t value, int width);

// One formatting argument: an integer, a real or a text.
using FormatArg = std::variant<int64_t, double, std::string>;

struct FormatValue {
    FormatArg arg;
    FormatValue(int v) : arg(int64_t{v}) {}
    FormatValue(unsigned v) : arg(int64_t{v}) {}
    FormatValue(long v) : arg(int64_t{v}) {}
    FormatValue(long long v) : arg(int64_t{v}) {}
    FormatValue(float v) : arg(double{v}) {}
    FormatValue(double v) : arg(v) {}
    FormatValue(const char* v) : arg(std::string(v)) {}
    FormatValue(std::string v) : arg(std::move(v)) {}
    FormatValue(std::string_view v) : arg(std::string(v)) {}
};

// Composite formatting with indexed holes: "{0}", "{1:n0}", "{0:f2}", "{0:D2}", "{0:00}".
// "{{" and "}}" are literal braces. A hole past the arguments stays as written.
std::string Format(std::string_view pattern, std::initializer_list<FormatValue> args);

}  // namespace engine
