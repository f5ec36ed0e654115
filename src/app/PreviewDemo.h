#pragma once
// "preview": the weapon preview on its own, cycling through guns, a grenade and melee weapons,
// so that it can be looked at and screenshotted headless.

namespace app {

// Registers the "PreviewDemo" scene.
void RegisterPreviewDemo();

}  // namespace app
