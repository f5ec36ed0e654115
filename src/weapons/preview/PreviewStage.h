#pragma once
// The weapon preview's small world, built inside a scene and drawn into a rectangle of the
// screen: a sub-scene of the holding scene (its own physics world and pools, gone with the
// holder) with the preview soldier, the dummy, a strip of ground and a view camera.
//
//   DevazPreview* soldier = PreviewStage::Create(menuScene, rect);
//   soldier->EquipGun(id);            // or EquipGrenade / EquipMeleeWeapon
//   PreviewStage::Of(menuScene)->Hide();
//
// The view is drawn among the screen drawables at `viewSortingOrder`, before those of the same
// order: give it an order above the canvas whose frame it fills and below the dialogs. Or let a
// widget of the menu's screen host it (HostIn): the preview is then drawn in the widget's
// place in the canvas's own order, over what comes before it and under what comes after.
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {
class Camera;
namespace ui {
class Widget;
}
}  // namespace engine

namespace game {

class DevazPreview;
class DummyPreview;

class PreviewStage : public engine::SceneService {
public:
    static constexpr int kDefaultViewSortingOrder = 1;

    explicit PreviewStage(engine::Scene& holder) : holder_(holder) {}

    // Builds the preview in `holder` (once; a second call moves the view to `screenRect`) and
    // answers its soldier. It is shown.
    static DevazPreview* Create(engine::Scene& holder, engine::Rect screenRect,
                                int viewSortingOrder = kDefaultViewSortingOrder);
    // The preview built in `holder`, null when none.
    static PreviewStage* Of(engine::Scene& holder);

    // Hidden, the preview neither runs nor draws; shown again, it goes on where it was.
    void Show();
    void Hide();
    bool shown() const { return shown_; }
    void SetScreenRect(engine::Rect screenRect);
    // From now on the view is drawn by `widget`, into the widget's rectangle on screen, right
    // after the widget's own graphic; the render system no longer draws it by itself.
    void HostIn(engine::ui::Widget& widget);

    engine::Scene& world() const { return *world_; }
    DevazPreview* soldier() const;
    DummyPreview* dummy() const;
    engine::Camera* camera() const;

private:
    void Build(engine::Rect screenRect, int viewSortingOrder);
    void SetShown(bool on);

    engine::Scene& holder_;
    engine::Scene* world_ = nullptr;
    engine::Handle<engine::GameObject> soldier_, dummy_, camera_;
    bool shown_ = false;
};

}  // namespace game
