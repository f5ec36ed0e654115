#pragma once
// A bare "Menu" scene (a title line and the menu music) for start-ups before the menu hub
// exists in the build. Registers nothing when a "Menu" scene is registered already.
namespace game {
void RegisterMenuPlaceholder();
}
