// The settings screen as a player sees it at 1920x1080: on both pages every pressable widget lies
// inside its page, none covers another, and their tree order (the focus order) is reading order.
// Both pages are drawn offscreen to $TMPDIR (or /tmp) as settings-main.png and settings-controls.png.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCanvas.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "frontend/settings/Setting.h"

namespace game {
namespace {

void Pressables(const engine::ui::Widget& w, std::vector<const engine::ui::Widget*>& out) {
    if (!w.activeSelf()) return;
    if (dynamic_cast<const engine::ui::Selectable*>(&w) != nullptr) out.push_back(&w);
    for (const auto& c : w.children()) Pressables(*c, out);
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class SettingPicturesTest : public test::GameSandboxTest {
protected:
    std::unique_ptr<engine::SdlRenderer> renderer;
    Setting* setting = nullptr;

    void SetUp() override {
        GameSandboxTest::SetUp();
        renderer = engine::SdlRenderer::CreateOffscreen(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        engine::RenderSystem::Install(*renderer);
        setting = Setting::Open();
    }
    void TearDown() override {
        engine::RenderSystem::Uninstall();
        renderer.reset();
        GameSandboxTest::TearDown();
    }

    void CheckPage(const char* page) {
        SCOPED_TRACE(page);
        const engine::ui::Widget* root = setting->canvas()->Find(std::string("Setting/") + page);
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(root->activeInHierarchy());
        const engine::Rect area = root->WorldRect();
        EXPECT_TRUE(Inside(area, engine::Rect{0, 0, 1920, 1080}));
        std::vector<const engine::ui::Widget*> widgets;
        Pressables(*root, widgets);
        ASSERT_GE(widgets.size(), 5u);
        for (size_t i = 0; i < widgets.size(); ++i) {
            const engine::Rect r = widgets[i]->WorldRect();
            EXPECT_TRUE(Inside(r, area)) << widgets[i]->name();
            for (size_t j = i + 1; j < widgets.size(); ++j)
                EXPECT_FALSE(Overlap(r, widgets[j]->WorldRect())) << widgets[i]->name() << " and " << widgets[j]->name();
            if (i == 0) continue;
            // Reading order: the next widget is on the same line further right, or on a lower line.
            const engine::Rect prev = widgets[i - 1]->WorldRect();
            const bool sameLine = r.y < prev.y + prev.h && prev.y < r.y + r.h;
            EXPECT_TRUE(sameLine ? r.x > prev.x : r.y >= prev.y + prev.h)
                << widgets[i - 1]->name() << " before " << widgets[i]->name();
        }
    }

    void Shoot(const char* file) {
        engine::Runtime::StepFrames(1);
        const char* dir = std::getenv("TMPDIR");
        // Two suites may run at once: each process draws into files of its own.
        const std::string path =
            std::string(dir != nullptr ? dir : "/tmp") + "/" + std::to_string(getpid()) + "-" + file;
        ASSERT_TRUE(engine::SaveScreenshot(*renderer, path));
        engine::Image img;
        ASSERT_TRUE(engine::LoadPng(path, img));
        // A drawn page has its panel, buttons and texts: many colours, not one flat fill.
        std::set<uint32_t> colours;
        for (int y = 0; y < img.height; y += 8)
            for (int x = 0; x < img.width; x += 8) {
                const uint8_t* p = &img.rgba[static_cast<size_t>((y * img.width + x) * 4)];
                colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
            }
        EXPECT_GT(colours.size(), 8u);
        std::remove(path.c_str());
    }
};

TEST_F(SettingPicturesTest, BothPagesFitTheScreenInReadingOrder) {
    CheckPage("Main");
    Shoot("settings-main.png");
    setting->ShowControls();
    CheckPage("Controls");
    Shoot("settings-controls.png");
}

}  // namespace
}  // namespace game
