/*
 * Registers a scene whose builder instantiates a template, loads a HUD screen onto its root and
 * attaches a controller there. When started, the controller looks up the template's objects by
 * name and hooks them up: animation events update a counter label, a tween moves one object, and a
 * button click spawns physics crates. A part that is not found is skipped, and the others are
 * still wired.
 */
#include "app/SandboxDemo.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiCanvas.h"

namespace app {
namespace {

// Counts the soldier's "shoot" events on a label, and drops a crate when the button is clicked.
class SandboxController : public engine::Component {
public:
    void Start() override {
        engine::GameObject* root = gameObject();
        label_ = Find<engine::TextLabel>(root, "Event Text");
        if (auto* soldier = Find<engine::SkeletonAnimation>(root, "Soldier")) {
            engine::AnimationStateListener listener;
            listener.event = [this](engine::TrackEntry&, const engine::EventData& e) {
                if (e.name == "shoot") ++shots_;
                // The text is rewritten on every event, not just "shoot", so a different event
                // arriving first shows "shots: 0".
                if (label_) label_->SetText(engine::Format("shots: {0}", {shots_}));
            };
            soldier->state().AddListener(std::move(listener), this);
        }
        if (engine::GameObject* drone = root->FindDescendant("Drone")) {
            engine::Tweens::MoveX(drone, 8.0f, 3.0f)
                .SetEase(engine::Ease::InOutQuad)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        if (auto* canvas = root->GetComponent<engine::ui::UiCanvas>()) {
            if (auto* button = canvas->Find<engine::ui::Button>("Hud/ButtonDrop"))
                button->onClick = [this] { DropCrate(); };
        }
    }

    void DropCrate() {
        auto* crate = gameObject()->scene()->CreateGameObject("Dropped crate");
        // Successive crates cycle through five columns half a unit apart: dropped_ 0 to 4 gives x
        // -1, -0.5, 0, 0.5 and 1, and the sixth crate is back at -1. The height is 9 each time.
        crate->transform().SetPosition({0.5f * static_cast<float>(dropped_ % 5) - 1.0f, 9});
        crate->AddComponent<engine::Rigidbody2D>();
        crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
        auto* sprite = crate->AddComponent<engine::SpriteRenderer>();
        sprite->shape = engine::SpriteShape::Rect;
        sprite->size = {0.8f, 0.8f};
        sprite->color = {0.55f, 0.35f, 0.2f, 1};
        ++dropped_;
    }

    int shots() const { return shots_; }

private:
    // Null when no descendant has that name, so callers test the result before using it.
    template <class T>
    static T* Find(engine::GameObject* root, const char* name) {
        engine::GameObject* g = root->FindDescendant(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    engine::TextLabel* label_ = nullptr;
    int shots_ = 0;
    int dropped_ = 0;
};

}  // namespace

void RegisterSandboxDemo() {
    engine::SceneManager::RegisterScene("Sandbox", [](engine::Scene&) {
        engine::GameObject* root = engine::Templates::Instantiate("Demo/sandbox");
        if (root == nullptr) {
            engine::Log::Error("The sandbox scene could not be built");
            return;
        }
        auto* canvas = root->AddComponent<engine::ui::UiCanvas>();
        canvas->LoadScreen("UI/sandbox_hud");
        // Added last, since Start looks for the canvas on this same root and for a button in its
        // loaded screen.
        root->AddComponent<SandboxController>();
    });
}

}  // namespace app
