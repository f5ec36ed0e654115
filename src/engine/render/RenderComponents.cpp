#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/FullScreenFade.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

namespace {
template <class T>
void Once(const char* name) {
    // Start-up and tests may both call this; a second registration would only log a warning.
    if (!ComponentRegistry::Has(name)) ComponentRegistry::Register<T>(name);
}
}  // namespace

void RegisterRenderComponents() {
    Once<SpriteRenderer>("SpriteRenderer");
    Once<TextLabel>("TextLabel");
    Once<LineRenderer>("LineRenderer");
    Once<ParticleSystem>("ParticleSystem");
    Once<Camera>("Camera");
    Once<FullScreenFade>("FullScreenFade");
}

}  // namespace engine
