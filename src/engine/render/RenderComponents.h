#pragma once
// Registers the visual components with the component registry, so templates can create them:
// "SpriteRenderer", "TextLabel", "LineRenderer", "ParticleSystem", "Camera", "FullScreenFade".
namespace engine {

void RegisterRenderComponents();

}  // namespace engine
