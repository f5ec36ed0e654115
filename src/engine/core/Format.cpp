/*
 * Rounds numbers half to even and builds their display texts from integer digits. The number
 * functions first get a rounded integer, take its magnitude as unsigned, add commas, a point or
 * zeros, and put the sign on last. Format walks a pattern and has Apply choose one of them for
 * each hole by its spec, with Plain as the choice for texts and unknown specs.
 */
#include "engine/core/Format.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace engine {

int64_t RoundHalfEven64(double value) {
    // NaN and the infinities have no integer value and become 0.
    if (!std::isfinite(value)) return 0;
    double floor = std::floor(value);
    double diff = value - floor;
    int64_t base = static_cast<int64_t>(floor);
    if (diff > 0.5) return base + 1;
    if (diff < 0.5) return base;
    // Exact halves go to the even neighbour. For -2.5 the floor is -3, which is odd, so the result
    // is -2; for 2.5 the floor 2 is even and stays.
    return (base % 2 == 0) ? base : base + 1;
}

int RoundHalfEven(double value) {
    int64_t r = RoundHalfEven64(value);
    // Clamps to the range of int instead of wrapping.
    if (r > INT32_MAX) return INT32_MAX;
    if (r < INT32_MIN) return INT32_MIN;
    return static_cast<int>(r);
}

namespace {
// Expects bare digits without a sign. A comma follows a digit when a multiple of three digits
// remains: in "1234567" after the 1 (six left) and after the 4 (three left).
std::string Group(std::string digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}
}  // namespace

std::string TextN0(double value) {
    int64_t r = RoundHalfEven64(value);
    bool negative = r < 0;
    // Adding 1 before negating avoids overflow for the lowest int64_t. For -5: -(-4) is 4, plus 1
    // is 5.
    uint64_t mag = negative ? static_cast<uint64_t>(-(r + 1)) + 1 : static_cast<uint64_t>(r);
    std::string s = Group(std::to_string(mag));
    // The sign follows the rounded value, so -0.4 shows "0", not "-0".
    if (negative) s.insert(s.begin(), '-');
    return s;
}

std::string TextF(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    double scale = std::pow(10.0, decimals);
    // Round on the scaled value so the shown digits follow the half-even rule; the tiny
    // nudge keeps values such as 0.15f (stored as 0.1499999) from flipping down.
    double scaled = value * scale;
    double nearest = std::nearbyint(scaled);
    if (std::fabs(scaled - nearest) < 1e-6 * std::max(1.0, std::fabs(scaled))) scaled = nearest;
    int64_t r = RoundHalfEven64(scaled);
    bool negative = r < 0;
    uint64_t mag = negative ? static_cast<uint64_t>(-(r + 1)) + 1 : static_cast<uint64_t>(r);
    std::string digits = std::to_string(mag);
    if (decimals > 0) {
        // Pads so that at least one digit stands before the point. 0.05 with two decimals is 5
        // after scaling; "5" becomes "005", which is cut after the first digit into "0.05".
        if (static_cast<int>(digits.size()) <= decimals)
            digits.insert(0, static_cast<size_t>(decimals + 1 - static_cast<int>(digits.size())), '0');
        size_t cut = digits.size() - static_cast<size_t>(decimals);
        std::string frac = digits.substr(cut);
        digits.resize(cut);
        digits.push_back('.');
        digits += frac;
    }
    if (negative) digits.insert(digits.begin(), '-');
    return digits;
}

// The width counts digits without the sign, so -5 at width 3 gives "-005". Longer numbers are not
// cut.
std::string TextD(int64_t value, int width) {
    bool negative = value < 0;
    uint64_t mag = negative ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
    std::string digits = std::to_string(mag);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width - static_cast<int>(digits.size())), '0');
    if (negative) digits.insert(digits.begin(), '-');
    return digits;
}

namespace {
double AsReal(const FormatArg& a) {
    if (auto* i = std::get_if<int64_t>(&a)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&a)) return *d;
    return 0.0;
}

std::string Plain(const FormatArg& a) {
    if (auto* i = std::get_if<int64_t>(&a)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    double d = std::get<double>(a);
    // Whole values print without a point, so 3.0 gives "3". The limit keeps the cast well inside
    // int64_t; larger, fractional and non-finite values go to snprintf.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<int64_t>(d));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", d);
    return buf;
}

// Reads the spec as one letter and an optional number. Text arguments ignore the spec.
std::string Apply(const FormatArg& a, std::string_view spec) {
    if (spec.empty() || std::holds_alternative<std::string>(a)) return Plain(a);
    char kind = spec[0];
    int width = 0;
    bool digitsOnly = true;
    for (size_t i = 1; i < spec.size(); ++i) {
        if (spec[i] < '0' || spec[i] > '9')
            digitsOnly = false;
        else
            width = width * 10 + (spec[i] - '0');
    }
    if ((kind == 'n' || kind == 'N') && digitsOnly) {
        return width == 0 ? TextN0(AsReal(a)) : TextF(AsReal(a), width);
    }
    // "f" and "f0" both leave width at 0, so the length tells them apart: two decimals for the
    // first, none for the second.
    if ((kind == 'f' || kind == 'F') && digitsOnly) return TextF(AsReal(a), spec.size() > 1 ? width : 2);
    if ((kind == 'd' || kind == 'D') && digitsOnly) return TextD(RoundHalfEven64(AsReal(a)), width);
    bool zeros = true;
    for (char c : spec) zeros = zeros && c == '0';
    // A spec made up of zeros pads to its own length: 7 with "00" gives "07".
    if (zeros) return TextD(RoundHalfEven64(AsReal(a)), static_cast<int>(spec.size()));
    return Plain(a);
}
}  // namespace

std::string Format(std::string_view pattern, std::initializer_list<FormatValue> args) {
    std::vector<const FormatArg*> list;
    for (const auto& v : args) list.push_back(&v.arg);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested before holes, so "{{0}}" comes out as "{0}" and takes no
        // argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out.push_back('}');
            ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            // A hole that is never closed is copied as written, with the rest of the pattern.
            out.append(pattern.substr(i));
            break;
        }
        std::string_view hole = pattern.substr(i + 1, close - i - 1);
        size_t colon = hole.find(':');
        // Without a colon, npos makes substr take the whole hole as the index. "{1:n0}" splits
        // into "1" and "n0".
        std::string_view index = hole.substr(0, colon);
        std::string_view spec = colon == std::string_view::npos ? std::string_view{} : hole.substr(colon + 1);
        size_t n = 0;
        bool ok = !index.empty();
        for (char d : index) {
            if (d < '0' || d > '9') {
                ok = false;
                break;
            }
            n = n * 10 + static_cast<size_t>(d - '0');
        }
        // An empty index, one with anything but digits, or one past the arguments leaves the hole
        // as it was written.
        if (!ok || n >= list.size()) {
            out.append(pattern.substr(i, close - i + 1));
            i = close;
            continue;
        }
        out += Apply(*list[n], spec);
        i = close;
    }
    return out;
}

}  // namespace engine
