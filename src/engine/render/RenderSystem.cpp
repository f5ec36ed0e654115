#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {
std::unique_ptr<RenderSystem>& Slot() {
    static std::unique_ptr<RenderSystem> system;
    return system;
}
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

void RenderSystem::DrawFrame() {
    Camera* camera = Camera::main();
    const Camera& view = camera ? *camera : *fallbackCamera_;
    renderer_->BeginFrame(camera ? camera->backgroundColor : Color::Black());
    std::vector<Drawable*> world, screen;
    Collect(world, screen);
    // Drawing only reads state, so the lists collected here stay valid for the whole frame.
    int drawn = 0;
    for (auto* list : {&world, &screen}) {
        for (Drawable* d : *list) {
            d->Draw(*renderer_, view);
            ++drawn;
        }
    }
    renderer_->EndFrame();
    lastDrawn_ = drawn;
    ++framesRendered_;
}

void RenderSystem::Render() {
    if (!Runtime::FrameShown()) return;
    if (renderer_->ShowsPicture() || ScreenshotRequest::DueAt(framesRendered_ + 1))
        DrawFrame();
    else
        ++framesRendered_;
}

void RenderSystem::FrameEnd() {
    ScreenshotRequest::CheckFrame(*renderer_, framesRendered_);
}

}  // namespace engine
