#pragma once
// The scenes of the game's front end, registered for a start-up that opens the title.

namespace app {

// "loginscreen", "Root", "Login", "Menu" and "GamePlay" (with the game's component types).
void RegisterFrontEndScenes();
// The first scene of a cold start.
const char* FirstFrontEndScene();

}  // namespace app
