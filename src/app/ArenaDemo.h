#pragma once
// "arena1" .. "arena3": a survival arena on its own, the whole of it in view, each spawn location
// named by its kind, so that an arena can be looked at and screenshotted headless.
#include <string>

namespace app {

// The arena map of a demo name ("arena2" -> "Map/survival_2"), or empty when it is no arena demo.
std::string ArenaOfDemo(const std::string& demo);
// Registers the "ArenaDemo" scene, showing the arena map `mapPath`.
void RegisterArenaDemo(const std::string& mapPath);

}  // namespace app
