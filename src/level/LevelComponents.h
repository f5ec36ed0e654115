#pragma once
// Registers the level's component types with the template registry (call once at start-up;
// repeats are harmless).
namespace game {
void RegisterLevelComponents();
}
