#pragma once
// Checked conversion of an authored JSON number to the C++ type that keeps it. The library's own
// get<int>() and get<float>() convert any number, and a value outside the type's range is
// undefined behaviour; these refuse it instead. Include only from .cpp files (it brings in the
// whole JSON library).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

// Why `j` cannot be read as T ("expected number, got string", "expected integer, got 1.5",
// "number 1e+308 is out of range"), or empty when it can. T is an arithmetic type other than bool.
template <class T>
std::string JsonNumberFault(const nlohmann::ordered_json& j) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    using Limits = std::numeric_limits<T>;
    if (!j.is_number()) return std::string("expected number, got ") + j.type_name();
    auto outOfRange = [&] { return "number " + j.dump() + " is out of range"; };
    if constexpr (std::is_floating_point_v<T>) {
        double v = j.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(Limits::max())) return outOfRange();
        return {};
    } else {
        if (j.is_number_unsigned()) {
            if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(Limits::max())) return outOfRange();
            return {};
        }
        if (j.is_number_integer()) {
            auto v = j.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(Limits::min()) ||
                (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())))
                return outOfRange();
            return {};
        }
        double v = j.get<double>();
        if (!std::isfinite(v)) return outOfRange();
        if (std::trunc(v) != v) return "expected integer, got " + j.dump();
        // The upper bound as a double may round up past max (2^63 for int64), so it is exclusive.
        if (v < static_cast<double>(Limits::min()) || v >= static_cast<double>(Limits::max()) + 1.0)
            return outOfRange();
        return {};
    }
}

// `j` as T once JsonNumberFault<T>(j) is empty.
template <class T>
T JsonNumberValue(const nlohmann::ordered_json& j) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(j.get<double>());
    } else if (j.is_number_unsigned()) {
        return static_cast<T>(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
        return static_cast<T>(j.get<std::int64_t>());
    } else {
        return static_cast<T>(j.get<double>());
    }
}

// `j` as T, or a nlohmann::json type_error naming the value's path, worded as the library's own
// conversions are, when it does not fit.
template <class T>
T ReadJsonNumber(const nlohmann::ordered_json& j) {
    if (!j.is_number())
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("type must be number, but is ") + j.type_name(), &j);
    std::string fault = JsonNumberFault<T>(j);
    if (!fault.empty()) throw nlohmann::ordered_json::type_error::create(302, fault, &j);
    return JsonNumberValue<T>(j);
}

}  // namespace engine
