/*
 * Builds and controls the small separate world in which weapons are shown: a camera, the ground, a
 * target dummy and the soldier. Create is the way in: it gets the stage service of the holder
 * scene, builds the world the first time, shows it and returns the soldier, on whom the caller
 * then equips weapons. The picture goes to a screen rectangle or, after HostIn, into a widget that
 * draws it. The stage keeps handles to its objects, so its accessors give null once an object is
 * gone.
 */
#include "weapons/preview/PreviewStage.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SubScenes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/Widget.h"
#include "foundation/StaticValue.h"
#include "weapons/WeaponComponents.h"
#include "weapons/preview/DevazPreview.h"
#include "weapons/preview/DummyPreview.h"
#include "weapons/preview/PoolingPreviewController.h"
#include "weapons/preview/PreviewTables.h"

namespace game {

namespace {

// The world as the view shows it (units): the ground's top at y 0, the soldier on the left,
// the dummy within a grenade's throw on the right.
constexpr engine::Vector2 kSoldierAt{-2.5f, 0};
constexpr engine::Vector2 kDummyAt{2.2f, 0};
constexpr engine::Vector2 kCameraAt{0, 1.4f};
// Around the camera's y of 1.4 this shows y from -0.8 to 3.6, so a band of ground stays visible
// under the figures.
constexpr float kViewHalfHeight = 2.2f;

engine::SpriteRenderer* Shape(engine::GameObject* go, engine::SpriteShape shape, engine::Vector2 size,
                              engine::Vector2 offset, engine::Color color, int order) {
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->shape = shape;
    sr->size = size;
    // A circle takes its diameter from size.x, so a size of 0.56 gives a radius of 0.28.
    sr->radius = size.x * 0.5f;
    sr->offset = offset;
    sr->color = color;
    sr->sortingOrder = order;
    return sr;
}

}  // namespace

PreviewStage* PreviewStage::Of(engine::Scene& holder) {
    return holder.FindService<PreviewStage>();
}

DevazPreview* PreviewStage::Create(engine::Scene& holder, engine::Rect screenRect, int viewSortingOrder) {
    RegisterWeaponComponents();  // the flashes and trails the previews share with the real weapons
    StaticValue::Init();
    PreviewStage& stage = holder.Service<PreviewStage>();
    // Build runs once per stage. On later calls the rectangle and sorting order may differ, so
    // both are applied again below.
    if (stage.world_ == nullptr) stage.Build(screenRect, viewSortingOrder);
    stage.SetScreenRect(screenRect);
    if (engine::Camera* c = stage.camera()) c->viewSortingOrder = viewSortingOrder;
    stage.Show();
    return stage.soldier();
}

void PreviewStage::Build(engine::Rect screenRect, int viewSortingOrder) {
    engine::Scene& w = engine::SubScenes::Create(holder_, "WeaponPreview");
    world_ = &w;
    // The pools must belong to this scene: the soldier, the dummy and the effects look them up
    // through the scene of their own object.
    w.Service<PoolingPreviewController>();

    engine::GameObject* cam = w.CreateGameObject("PreviewCamera");
    cam->transform().SetPosition(kCameraAt);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = kViewHalfHeight;
    camera->viewport = screenRect;
    camera->viewSortingOrder = viewSortingOrder;
    camera->backgroundColor = {0.16f, 0.22f, 0.30f, 1};
    camera_ = engine::Handle<engine::GameObject>(cam);

    engine::GameObject* ground = w.CreateGameObject("Ground");
    ground->SetLayer(engine::Layers::NameToLayer(StaticValue::LAYER_NAME_GROUND));
    // A box 1 high centred at y -0.5 puts its top at y 0, where the figures stand.
    ground->transform().SetPosition({0, -0.5f});
    auto* floor = ground->AddComponent<engine::BoxCollider2D>();
    floor->SetSize({40, 1});
    Shape(ground, engine::SpriteShape::Rect, {40, 1}, {0, 0}, {0.27f, 0.33f, 0.22f, 1}, 0);
    // The lighter strip covers 0.42 to 0.50 above the ground's centre, so its upper edge meets the
    // ground's top exactly.
    Shape(ground, engine::SpriteShape::Rect, {40, 0.08f}, {0, 0.46f}, {0.42f, 0.52f, 0.30f, 1}, 1);

    engine::GameObject* dummy = w.CreateGameObject("DummyPreview");
    dummy->SetTag(StaticValue::TAG_ENEMY);
    dummy->SetLayer(engine::Layers::NameToLayer(StaticValue::LAYER_NAME_BODY_ENEMY));
    dummy->transform().SetPosition(kDummyAt);
    auto* body = dummy->AddComponent<engine::BoxCollider2D>();
    body->SetSize({0.7f, 2.0f});
    // The 2.0 high body centred at 1.05 spans 0.05 to 2.05, which keeps it just clear of the
    // ground.
    body->SetOffset({0, 1.05f});
    const engine::Color cloth{0.78f, 0.63f, 0.40f, 1};
    Shape(dummy, engine::SpriteShape::Rect, {0.12f, 0.9f}, {0, 0.45f}, {0.45f, 0.32f, 0.2f, 1}, 2);
    Shape(dummy, engine::SpriteShape::Rect, {0.7f, 1.1f}, {0, 1.2f}, cloth, 3);
    Shape(dummy, engine::SpriteShape::Rect, {1.3f, 0.16f}, {0, 1.45f}, cloth, 3);
    Shape(dummy, engine::SpriteShape::Circle, {0.56f, 0.56f}, {0, 1.95f}, cloth, 3);
    Shape(dummy, engine::SpriteShape::Circle, {0.36f, 0.36f}, {0, 1.2f}, {0.85f, 0.25f, 0.2f, 1}, 4);
    Shape(dummy, engine::SpriteShape::Circle, {0.16f, 0.16f}, {0, 1.2f}, {0.95f, 0.92f, 0.85f, 1}, 5);
    // DummyPreview finds this child and the next by name: one lifts its texts to head height, the
    // other is the point that rockets steer at. Renaming either makes it fall back to the dummy's
    // own position.
    w.CreateGameObject("TextPoint", dummy)->transform().SetLocalPosition({0, 2.1f});
    w.CreateGameObject("BodyCenterPoint", dummy)->transform().SetLocalPosition({0, 1.2f});
    dummy->AddComponent<DummyPreview>();
    dummy_ = engine::Handle<engine::GameObject>(dummy);

    engine::GameObject* soldier = w.CreateGameObject("DevazPreview");
    soldier->SetTag(StaticValue::TAG_PLAYER);
    soldier->transform().SetPosition(kSoldierAt);
    // DevazPreview looks for its skeleton under this name, and for the throw point under the name
    // used below.
    engine::GameObject* skin = w.CreateGameObject("Skeleton", soldier);
    skin->transform().SetLocalPosition({0, 0.085f});
    auto* skeleton = skin->AddComponent<engine::SkeletonAnimation>();
    skeleton->sortingOrder = 3;
    // The skeleton is loaded before DevazPreview is added, because its Start registers the
    // animation callbacks only on a valid skeleton.
    skeleton->Initialize("Skeleton/devaz_0");
    w.CreateGameObject("ThrowGrenadePoint", soldier)->transform().SetLocalPosition({0.2f, 1.1f});
    soldier->AddComponent<DevazPreview>();
    soldier_ = engine::Handle<engine::GameObject>(soldier);
}

void PreviewStage::SetScreenRect(engine::Rect screenRect) {
    if (engine::Camera* c = camera()) c->viewport = screenRect;
}

void PreviewStage::HostIn(engine::ui::Widget& widget) {
    engine::Camera* view = camera();
    if (view == nullptr) return;
    view->hostedView = true;
    // The widget's callback keeps a handle instead of a pointer, so it can outlive the camera and
    // then draws nothing.
    engine::Handle<engine::Camera> handle(view);
    widget.onDrawContent = [handle](engine::ui::UiPainter& painter, const engine::Rect& rect, float) {
        engine::Camera* c = handle.Get();
        if (c == nullptr || !c->isActiveAndEnabled()) return;
        // The viewport follows the widget at each draw, replacing whatever SetScreenRect stored
        // before.
        c->viewport = painter.ToScreen(rect);
        engine::RenderSystem::DrawView(painter.renderer(), *c);
    };
}

void PreviewStage::SetShown(bool on) {
    shown_ = on;
    if (world_ == nullptr) return;
    // Switching the roots takes their children along, and the pools' group too once it exists, so
    // shots and texts in the air stop while the stage is hidden and go on when it is shown.
    for (const auto& root : world_->roots()) root->SetActive(on);
}

void PreviewStage::Show() {
    SetShown(true);
}

void PreviewStage::Hide() {
    SetShown(false);
}

DevazPreview* PreviewStage::soldier() const {
    engine::GameObject* g = soldier_.Get();
    return g ? g->GetComponent<DevazPreview>() : nullptr;
}

DummyPreview* PreviewStage::dummy() const {
    engine::GameObject* g = dummy_.Get();
    return g ? g->GetComponent<DummyPreview>() : nullptr;
}

engine::Camera* PreviewStage::camera() const {
    engine::GameObject* g = camera_.Get();
    return g ? g->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace game
