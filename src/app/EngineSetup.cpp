/*
 * Brings the engine up in a fixed order and takes it down again. Start sets the content root,
 * static values and component types, opens the display, then installs the systems, picks the audio
 * and, for a windowed platform, connects the window's events to input and the user interface. One
 * shared state owns the display, and the other calls look through it, answering as for a headless
 * run while there is none.
 */
#include "app/EngineSetup.h"

#include <SDL.h>

#include <memory>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Display.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SdlPlatform.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiPointerBridge.h"
#include "foundation/StaticValue.h"

namespace app {
namespace {

struct SetupState {
    std::unique_ptr<engine::Display> display;
    bool started = false;
};
SetupState& S() {
    static SetupState s;
    return s;
}

void RegisterComponentTypes() {
    engine::PhysicsSystem::RegisterComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::ui::RegisterUiComponents();
    engine::RegisterAnimComponents();
}

void WireWindowInput(engine::SdlPlatform& platform, engine::Renderer& renderer) {
    auto* sdl = dynamic_cast<engine::SdlRenderer*>(&renderer);
    platform.AddEventHandler([sdl](const SDL_Event& e) {
        // SDL sends this event for resizes made by the player and by the program alike, so the
        // input's window size follows both.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            engine::SdlInput::SetWindowSize(e.window.data1, e.window.data2);
        if (e.type == SDL_TEXTINPUT) engine::ui::UiCanvas::RouteTypeText(e.text.text);
        // SDL's text input events carry typed characters only, so erasing has to be taken from the
        // key itself.
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
            engine::ui::UiCanvas::RouteBackspace();
        // Every event is passed on, including those already used above, so a key that types text
        // also counts as a key press.
        engine::SdlInput::HandleSdlEvent(e);
        (void)sdl;
    });
    if (sdl != nullptr && sdl->window() != nullptr) {
        SDL_Window* window = sdl->window();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // The window is already open at this point, so its present size is given once by hand;
        // later changes come through the handler.
        engine::SdlInput::SetWindowSize(w, h);
        // The size is asked for at each call, so the mapping stays right after a resize. The
        // lambda keeps the bare window pointer and must not be called once the window is gone.
        engine::SdlInput::SetScreenToLogical([window](engine::Vector2 px) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            return engine::Letterbox::Fit(ww, wh).WindowToLogical(px);
        });
    }
    engine::SdlInput::InitControllers();
}

}  // namespace

bool EngineSetup::Start(const EngineOptions& options) {
    auto& s = S();
    if (!options.assets.empty()) engine::Resources::SetRoot(options.assets);
    game::StaticValue::Init();
    RegisterComponentTypes();

    engine::DisplayOptions display;
    display.headless = options.headless;
    display.pictures = options.pictures;
    s.display = engine::Display::Open(display);
    // Returns before `started` is set, so a Stop after this failure does nothing.
    if (!s.display) {
        engine::Log::Error("The display could not be opened");
        return false;
    }
    engine::PhysicsSystem::Install();
    engine::Input::Install();
    engine::TweenSystem::Install();
    engine::AnimationSystem::Install();
    engine::ui::UiPointerBridge::Install();
    engine::ui::UiNavigation::Install();
    // Has to come after the display is opened, since the display says whether the run is headless.
    engine::Audio::SetEngine(engine::Audio::CreateBest(s.display->headless()));
    if (engine::SdlPlatform* platform = s.display->sdlPlatform()) WireWindowInput(*platform, s.display->renderer());
    s.started = true;
    return true;
}

engine::Platform* EngineSetup::platform() {
    return S().display ? S().display->platform() : nullptr;
}
bool EngineSetup::headless() {
    return !S().display || S().display->headless();
}

void EngineSetup::ApplyDisplay(bool fullscreen, bool vsync) {
    if (!S().display) return;
    auto* sdl = dynamic_cast<engine::SdlRenderer*>(&S().display->renderer());
    if (sdl == nullptr || !sdl->HasWindow()) return;
    sdl->SetFullscreen(fullscreen);
    sdl->SetVSync(vsync);
}

std::optional<bool> EngineSetup::Fullscreen() {
    if (!S().display) return std::nullopt;
    auto* sdl = dynamic_cast<engine::SdlRenderer*>(&S().display->renderer());
    if (sdl == nullptr || !sdl->HasWindow()) return std::nullopt;
    return sdl->IsFullscreen();
}

void EngineSetup::Stop() {
    auto& s = S();
    // Makes a repeated Stop harmless. The pointer bridge and the audio are shut down while the
    // display still exists, and it is released after them.
    if (!s.started) return;
    engine::Input::StopRecording();
    engine::ui::UiPointerBridge::Uninstall();
    engine::Audio::Shutdown();
    s.display.reset();
    s.started = false;
}

}  // namespace app
