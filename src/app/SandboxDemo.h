#pragma once
// "sandbox": a small scene that shows every engine facility at work (bodies falling onto
// ground, a skeleton animation with events, a tween, texts, particles and a button).

namespace app {

// Registers the "Sandbox" scene.
void RegisterSandboxDemo();

}  // namespace app
