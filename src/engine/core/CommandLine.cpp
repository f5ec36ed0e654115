/*
 * Turns command-line arguments into a map of checked text values, guided by a list of declared
 * flags. Define has to come before Parse, which matches arguments against the flags declared so
 * far. The getters read what the latest Parse stored, while Usage needs just the declarations.
 */
#include "engine/core/CommandLine.h"

#include <charconv>

namespace engine {

void CommandLine::Define(std::string name, Kind kind, std::string valueName, std::string help) {
    flags_.push_back({std::move(name), kind, std::move(valueName), std::move(help)});
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] holds the program's name by convention.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args, error);
}

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    // Results of an earlier call are dropped first. When parsing fails midway, the options
    // accepted before the bad one stay in the map.
    values_.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string inlineValue;
        bool hasInline = false;
        // Splits at the first '=', so "--path=a=b" gives "--path" and "a=b".
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        const Flag* flag = nullptr;
        // The loop runs on after a match, so of two flags with the same name the one declared last
        // is used.
        for (const auto& f : flags_)
            if ("--" + f.name == arg) flag = &f;
        if (flag == nullptr) {
            error = "unknown option '" + args[i] + "' (try --help)";
            return false;
        }
        if (flag->kind == Kind::Switch) {
            if (hasInline) {
                error = "option --" + flag->name + " takes no value";
                return false;
            }
            // Stored as "1" so that Has answers true and Integer gives 1 for a switch that was
            // set.
            values_[flag->name] = "1";
            continue;
        }
        std::string value;
        if (hasInline) {
            value = inlineValue;
        } else {
            // A following argument that starts with "--" counts as the next option, not as a
            // value. "-5" has one dash and is accepted; a value such as "--x" must be given inline
            // after '='.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option --" + flag->name + " needs a value (" + flag->valueName + ")";
                return false;
            }
            value = args[++i];
        }
        if (flag->kind == Kind::Integer) {
            int64_t n = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // from_chars stops at the first character that doesn't fit, so "12abc" is caught by
            // the pointer test and a number too large for int64_t by the error code.
            if (ec != std::errc() || ptr != value.data() + value.size() || value.empty()) {
                error = "option --" + flag->name + " expects a whole number, got '" + value + "'";
                return false;
            }
        } else if (value.empty()) {
            error = "option --" + flag->name + " needs a value (" + flag->valueName + ")";
            return false;
        }
        // A repeated option overwrites its earlier value.
        values_[flag->name] = value;
    }
    return true;
}

std::string CommandLine::Text(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

int64_t CommandLine::Integer(const std::string& name, int64_t fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    int64_t n = fallback;
    // A failed conversion leaves n untouched, so text that is no number yields the fallback.
    std::from_chars(it->second.data(), it->second.data() + it->second.size(), n);
    return n;
}

std::string CommandLine::Usage(const std::string& program) const {
    std::string out = "usage: " + program + " [options]\n";
    for (const auto& f : flags_) {
        std::string left = "  --" + f.name + (f.kind == Kind::Switch ? "" : " " + f.valueName);
        // Help texts line up at column 30; a longer left part gets two spaces instead.
        if (left.size() < 30)
            left.resize(30, ' ');
        else
            left += "  ";
        out += left + f.help + "\n";
    }
    return out;
}

}  // namespace engine
