// Screens: the input is built as a screen file is (ScreenLoader::Check and Load build the same
// tree from a file), with the game's own widget kind registered. A screen that builds is filled
// (twenty rows in every scrolling list), run for a frame and drawn on a renderer that draws nothing.
#include <functional>

#include "FuzzSupport.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiPainter.h"
#include "gameplay/hud/Joystick.h"

namespace {

void FillLists(engine::ui::Widget& w) {
    if (auto* list = dynamic_cast<engine::ui::ScrollList*>(&w)) list->SetDataCount(20);
    for (const auto& child : w.children()) FillLists(*child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        fuzz::Start();
        game::Joystick::RegisterKind();
        return true;
    }();
    (void)started;
    auto doc = fuzz::ParseJson(fuzz::Text(data, size));
    if (!doc) return 0;
    engine::ui::LoadReport report{"fuzz input", {}, {}};
    std::unique_ptr<engine::ui::Widget> screen = engine::ui::ScreenLoader::Build(*doc, report);
    if (!screen) {
        if (report.ok()) fuzz::Broken("a screen that does not build names no fault");
        return 0;
    }
    FillLists(*screen);
    screen->Tick(1.0f / 60.0f);
    engine::NullRenderer renderer;
    engine::ui::UiPainter painter(renderer);
    renderer.BeginFrame(engine::Color{});
    screen->Draw(painter);
    renderer.EndFrame();
    return 0;
}
