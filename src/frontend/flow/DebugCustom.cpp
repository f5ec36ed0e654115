/*
 * Turns each message view into an owned string before logging it, so callers may pass text that
 * isn't null-terminated; exceptions contribute their what() text.
 */
#include "frontend/flow/DebugCustom.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void DebugCustom::Log(std::string_view) {}

void DebugCustom::LogError(std::string_view content) {
    engine::Log::Error(std::string(content));
}

void DebugCustom::LogWarning(std::string_view content) {
    engine::Log::Warning(std::string(content));
}

void DebugCustom::LogException(const std::exception& exception) {
    engine::Log::Error(std::string("Exception: ") + exception.what());
}

}  // namespace game
