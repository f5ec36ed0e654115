/*
 * Registers a scene in which a soldier shows a fixed list of weapons, one after another, under a
 * caption. The scene's callback builds the camera, the texts and the preview stage, then hands the
 * soldier and the caption to a cycling component. That component applies the first step when it
 * starts, and each update adds to a timer that moves it on, back to the first step after the last.
 */
#include "app/PreviewDemo.h"

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "foundation/StaticValue.h"
#include "weapons/preview/DevazPreview.h"
#include "weapons/preview/PreviewStage.h"

namespace app {

namespace {

using SV = game::StaticValue;

enum class Shown { Gun, Grenade, Melee };
// `what` decides how `id` is read: as a gun, a grenade or a melee weapon.
struct DemoStep {
    Shown what;
    int id;
    float seconds;
    const char* label;
};
// The gun of a grenade step is the one the soldier holds between throws.
constexpr std::array<DemoStep, 7> kSteps{{
    {Shown::Gun, SV::GUN_ID_UZI, 3.5f, "Gun: Uzi"},
    {Shown::Grenade, SV::GRENADE_ID_F1, 5.0f, "Grenade: F1"},
    {Shown::Melee, SV::MELEE_WEAPON_ID_KNIFE, 3.5f, "Melee weapon: Knife"},
    {Shown::Gun, SV::GUN_ID_LASER, 3.0f, "Gun: Laser"},
    {Shown::Melee, SV::MELEE_WEAPON_ID_GUITAR, 3.0f, "Melee weapon: Guitar"},
    {Shown::Gun, SV::GUN_ID_ROCKET_CHASER, 3.0f, "Gun: Rocket Chaser"},
    {Shown::Gun, SV::GUN_ID_SPLIT, 3.0f, "Gun: Split"},
}};
// Centred across a screen 1920 wide, with 240 left on each side. It spans 170 to 980 in height,
// which keeps it between the title at 50 and the caption at 1000.
constexpr engine::Rect kPreviewRect{240, 170, 1440, 810};

class PreviewDemoCycle : public engine::Component {
public:
    // Both pointers are borrowed and may be null, in which case that part of a step is skipped.
    // They must be set before Start, which already uses them.
    game::DevazPreview* soldier = nullptr;
    engine::TextLabel* label = nullptr;

    void Start() override { Apply(0); }
    void Update() override {
        timer_ += engine::Time::deltaTime();
        // At most one step is taken per frame, and time past the limit is dropped, so a step never
        // runs short. The seven steps add up to about 24 seconds a round; after index 6, (6 + 1) %
        // 7 gives 0.
        if (timer_ >= kSteps[step_].seconds) Apply((step_ + 1) % kSteps.size());
    }
    std::string_view TypeName() const override { return "PreviewDemoCycle"; }

private:
    void Apply(size_t step) {
        step_ = step;
        timer_ = 0;
        const DemoStep& s = kSteps[step];
        if (label != nullptr) label->SetText(s.label);
        if (soldier == nullptr) return;
        switch (s.what) {
            case Shown::Gun:
                soldier->EquipGun(s.id);
                break;
            case Shown::Grenade:
                // The gun is equipped here too, so that a grenade step does not depend on which
                // weapon the step before it left in hand.
                soldier->EquipGun(SV::GUN_ID_UZI);
                soldier->EquipGrenade(s.id);
                break;
            case Shown::Melee:
                soldier->EquipMeleeWeapon(s.id);
                break;
        }
    }
    size_t step_ = 0;
    float timer_ = 0;
};

engine::TextLabel* ScreenText(engine::Scene& scene, const char* name, engine::Vector2 at, float size, engine::Color c) {
    engine::GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(at);
    auto* t = go->AddComponent<engine::TextLabel>();
    t->screenSpace = true;
    t->fontSize = size;
    t->color = c;
    t->bold = true;
    t->outlineWidth = 3;
    return t;
}

}  // namespace

void RegisterPreviewDemo() {
    engine::SceneManager::RegisterScene("PreviewDemo", [](engine::Scene& scene) {
        engine::GameObject* cam = scene.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->backgroundColor = {0.06f, 0.08f, 0.12f, 1};
        engine::TextLabel* title = ScreenText(scene, "Title", {960, 50}, 64, {0.95f, 0.62f, 0.15f, 1});
        title->SetText("WEAPON PREVIEW");
        engine::TextLabel* label = ScreenText(scene, "Shown", {960, 1000}, 44, engine::Color::White());
        game::DevazPreview* soldier = game::PreviewStage::Create(scene, kPreviewRect);
        auto* cycle = scene.CreateGameObject("PreviewDemoCycle")->AddComponent<PreviewDemoCycle>();
        cycle->soldier = soldier;
        cycle->label = label;
    });
}

}  // namespace app
