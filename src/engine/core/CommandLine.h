#pragma once
// A small command-line parser: flags are declared with a kind, parsed with clear errors.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class CommandLine {
public:
    enum class Kind { Switch, Integer, Text };

    void Define(std::string name, Kind kind, std::string valueName, std::string help);
    // Parses argv; on a bad flag fills `error` with a message naming it and answers false.
    bool Parse(int argc, const char* const* argv, std::string& error);
    bool Parse(const std::vector<std::string>& args, std::string& error);

    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    std::string Text(const std::string& name, const std::string& fallback = {}) const;
    int64_t Integer(const std::string& name, int64_t fallback = 0) const;
    std::string Usage(const std::string& program) const;

private:
    struct Flag {
        std::string name;
        Kind kind;
        std::string valueName;
        std::string help;
    };
    std::vector<Flag> flags_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
