/*
 * Draws the registered drawables once for each frame that is due a picture. Render decides whether
 * a shown frame is drawn or only counted, and the counter advances either way, so frame numbers
 * agree with and without a picture. DrawFrame collects and sorts a world list and a screen list,
 * then draws them straight through or weaves the view cameras in among the screen drawables.
 * FrameEnd then passes the count to the screenshot request. The single instance exists only
 * between Install and Uninstall.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SubScenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {
std::unique_ptr<RenderSystem>& Slot() {
    static std::unique_ptr<RenderSystem> system;
    return system;
}
// Equal keys keep their registry order because the sort is stable. Layer outranks order: layer 0
// order 5 is drawn before layer 1 order 0. With both equal, z 10 comes before z 2, so the nearer
// one covers the farther.
void SortForDrawing(std::vector<Drawable*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Drawable* a, const Drawable* b) {
        if (a->SortingLayer() != b->SortingLayer()) return a->SortingLayer() < b->SortingLayer();
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->SortingZ() > b->SortingZ();
    });
}
}  // namespace

RenderSystem::RenderSystem(Renderer& renderer) : renderer_(&renderer), fallbackCamera_(std::make_unique<Camera>()) {}
RenderSystem::~RenderSystem() = default;

// A second call keeps the instance and its frame count and only changes the renderer. The renderer
// is not owned, so it must outlive its use here.
RenderSystem& RenderSystem::Install(Renderer& renderer) {
    auto& s = Slot();
    if (!s) s.reset(new RenderSystem(renderer));
    s->renderer_ = &renderer;
    Runtime::AddSystem(s.get());
    return *s;
}

void RenderSystem::Uninstall() {
    auto& s = Slot();
    if (!s) return;
    Runtime::RemoveSystem(s.get());
    s.reset();
}

RenderSystem* RenderSystem::Instance() {
    return Slot().get();
}

void RenderSystem::Collect(std::vector<Drawable*>& world, std::vector<Drawable*>& screen) {
    world.clear();
    screen.clear();
    for (Drawable* d : DrawRegistry::All()) {
        if (!d->Visible()) continue;
        (d->ScreenSpace() ? screen : world).push_back(d);
    }
    SortForDrawing(world);
    SortForDrawing(screen);
}

const Scene* RenderSystem::SceneOf(const Drawable* d) {
    // Drawable is not derived from Component, so this casts across to the object's other base and
    // gives null when it has none.
    const auto* c = dynamic_cast<const Component*>(d);
    return c != nullptr && c->gameObject() != nullptr ? c->gameObject()->scene() : nullptr;
}

int RenderSystem::DrawView(Renderer& renderer, const Camera& view) {
    std::vector<Drawable*> world, screen;
    Collect(world, screen);
    return DrawViewOf(renderer, view, world);
}

int RenderSystem::DrawViewOf(Renderer& renderer, const Camera& view, const std::vector<Drawable*>& world) {
    const Scene* scene = view.gameObject() ? view.gameObject()->scene() : nullptr;
    const Rect r = view.ScreenRect();
    // The clip must be lifted again after the loop, or the screen drawables that follow would be
    // cut to this viewport.
    renderer.SetClipRect(&r);
    if (view.clearViewport) renderer.FillRect(r, view.backgroundColor);
    int drawn = 0;
    for (Drawable* d : world) {
        if (SceneOf(d) != scene) continue;
        d->Draw(renderer, view);
        ++drawn;
    }
    renderer.SetClipRect(nullptr);
    return drawn;
}

void RenderSystem::DrawFrame() {
    Camera* camera = Camera::main();
    const Camera& main = camera ? *camera : *fallbackCamera_;
    renderer_->BeginFrame(camera ? camera->backgroundColor : Color::Black());
    std::vector<Drawable*> world, screen;
    Collect(world, screen);
    // Drawing only reads state, so the lists collected here stay valid for the whole frame.
    int drawn = 0;
    std::vector<Camera*> views = Camera::Views();
    const std::vector<Scene*>& subScenes = SubScenes::Of(SceneManager::ActiveScene());
    if (views.empty() && subScenes.empty()) {
        for (auto* list : {&world, &screen}) {
            for (Drawable* d : *list) {
                d->Draw(*renderer_, main);
                ++drawn;
            }
        }
    } else {
        // The sub-scenes and the scenes the views show are drawn by the views alone; each view
        // comes among the screen drawables before those of its own order.
        std::vector<const Scene*> apart(subScenes.begin(), subScenes.end());
        // This has to run before hosted views are erased below: their scenes must stay out of the
        // main camera's picture too, although their hosts draw them.
        for (const Camera* v : views) apart.push_back(v->gameObject() ? v->gameObject()->scene() : nullptr);
        std::erase_if(views, [](const Camera* v) { return v->hostedView; });
        std::stable_sort(views.begin(), views.end(),
                         [](const Camera* a, const Camera* b) { return a->viewSortingOrder < b->viewSortingOrder; });
        for (Drawable* d : world) {
            if (std::find(apart.begin(), apart.end(), SceneOf(d)) != apart.end()) continue;
            d->Draw(*renderer_, main);
            ++drawn;
        }
        size_t next = 0;
        for (Drawable* d : screen) {
            // Merges two sorted lists. Within one layer, views of order 0 and 5 and drawables of
            // order 0, 3 and 7 come out as view 0, 0, 3, view 5, 7. The index only moves forward,
            // so no view is drawn twice.
            while (next < views.size() && views[next]->viewSortingOrder <= d->SortingOrder())
                drawn += DrawViewOf(*renderer_, *views[next++], world);
            d->Draw(*renderer_, main);
            ++drawn;
        }
        while (next < views.size()) drawn += DrawViewOf(*renderer_, *views[next++], world);
    }
    renderer_->EndFrame();
    lastDrawn_ = drawn;
    ++framesRendered_;
}

void RenderSystem::Render() {
    if (!Runtime::FrameShown()) return;
    // The counter still excludes this frame, hence the 1. With 9 frames counted and a shot wanted
    // at 10, this frame is drawn, and FrameEnd then sees 10.
    if (renderer_->ShowsPicture() || ScreenshotRequest::DueAt(framesRendered_ + 1))
        DrawFrame();
    else
        ++framesRendered_;
}

void RenderSystem::FrameEnd() {
    ScreenshotRequest::CheckFrame(*renderer_, framesRendered_);
}

}  // namespace engine
