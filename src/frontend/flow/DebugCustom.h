#pragma once
// The game's log calls: plain lines are dropped, errors, warnings and exceptions go to the
// engine log at their level.
#include <exception>
#include <string_view>

namespace game {

class DebugCustom {
public:
    static void Log(std::string_view content);
    static void LogError(std::string_view content);
    static void LogWarning(std::string_view content);
    static void LogException(const std::exception& exception);
};

}  // namespace game
