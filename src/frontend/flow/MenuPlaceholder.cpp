/*
 * Supplies a minimal menu scene: registering stores a builder under SCENE_MENU, and that builder
 * creates one object whose component loads the screen and starts the music in Awake.
 */
#include "frontend/flow/MenuPlaceholder.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiCanvas.h"
#include "foundation/StaticValue.h"
#include "frontend/flow/Popup.h"
#include "gameplay/sound/SoundManager.h"

namespace game {

namespace {
class MenuPlaceholderScreen : public engine::Component {
public:
    void Awake() override {
        auto* canvas = gameObject()->AddComponent<engine::ui::UiCanvas>();
        canvas->LoadScreen("UI/Flow/MenuPlaceholder");
        Popup::Instance();
        SoundManager::PlayMusic("music_menu");
    }
    std::string_view TypeName() const override { return "MenuPlaceholderScreen"; }
};
}  // namespace

void RegisterMenuPlaceholder() {
    // Registering a name again replaces its scene, so without this check a menu registered earlier
    // would be lost.
    if (engine::SceneManager::HasScene(StaticValue::SCENE_MENU)) return;
    engine::SceneManager::RegisterScene(StaticValue::SCENE_MENU, [](engine::Scene& scene) {
        scene.CreateGameObject("Menu")->AddComponent<MenuPlaceholderScreen>();
    });
}

}  // namespace game
