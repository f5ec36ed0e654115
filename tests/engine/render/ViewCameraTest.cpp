// A view camera draws its own scene (a sub-scene) into a rectangle of the screen: mapped into
// the rectangle, cut to it, among the screen drawables before those of its order, and left out
// of what the main camera draws.
#include "RenderTestWorld.h"
#include "engine/core/SubScenes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

using engine::Color;
using engine::Rect;
using engine::Vector2;

namespace {

// Writes down fills (by red channel) and clip changes in the order they come.
class ClipRecorder : public RecordingRenderer {
public:
    std::vector<std::string> events;
    std::vector<Rect> clips;
    void SetClipRect(const Rect* r) override {
        events.push_back(r ? "clip" : "unclip");
        if (r) clips.push_back(*r);
    }
    void BeginFrame(Color clear) override {
        RecordingRenderer::BeginFrame(clear);
        events.clear();
        clips.clear();
    }
    void FillRect(const Rect& r, Color c) override {
        RecordingRenderer::FillRect(r, c);
        events.push_back(std::to_string(static_cast<int>(c.r * 100 + 0.5f)));
    }
    void DrawText(std::string_view text, Vector2 pos, float size, Color c, engine::TextAlign a) override {
        RecordingRenderer::DrawText(text, pos, size, c, a);
        events.push_back("text " + std::string(text));
    }
    void FillPolygon(const std::vector<Vector2>& p, Color c) override {
        RecordingRenderer::FillPolygon(p, c);
        events.push_back(std::to_string(static_cast<int>(c.r * 100 + 0.5f)));
    }
};

class ViewCameraTest : public RenderTest {
protected:
    ClipRecorder renderer;
    void SetUp() override {
        RenderTest::SetUp();
        engine::RenderSystem::Install(renderer);
    }
    static engine::SpriteRenderer* Square(engine::Scene& s, float id, int order = 0) {
        auto* g = s.CreateGameObject("sq");
        auto* sr = g->AddComponent<engine::SpriteRenderer>();
        sr->color = Color(id, 0, 0, 1);
        sr->sortingOrder = order;
        return sr;
    }
};

TEST_F(ViewCameraTest, AViewDrawsOnlyItsSceneIntoItsRectangleAmongTheScreenDrawables) {
    engine::Camera* main = MakeCamera({0, 0}, 5);
    Square(scene(), 0.10f);
    engine::Scene& small = engine::SubScenes::Create(scene(), "small");
    Square(small, 0.20f);
    auto* camObject = small.CreateGameObject("view");
    camObject->transform().SetPosition({10, 0});
    auto* view = camObject->AddComponent<engine::Camera>();
    view->orthographicSize = 2;
    view->viewport = {100, 200, 800, 400};
    view->viewSortingOrder = 5;
    view->backgroundColor = Color(0.3f, 0, 0, 1);

    // Two screen drawables: one below the view's order, one at it (drawn after the view).
    auto* below = scene().CreateGameObject("below")->AddComponent<engine::TextLabel>();
    below->screenSpace = true;
    below->text = "below";
    below->fontSize = 30;
    below->sortingOrder = 4;
    auto* at = scene().CreateGameObject("at")->AddComponent<engine::TextLabel>();
    at->screenSpace = true;
    at->text = "at";
    at->fontSize = 30;
    at->sortingOrder = 5;

    EXPECT_EQ(engine::Camera::main(), main) << "a view camera is never the main camera";
    EXPECT_EQ(engine::Camera::Views(), std::vector<engine::Camera*>{view});
    Frames(1);
    // The main world, then the view (cut to its rectangle, cleared, its own square), the
    // screen label of order 5 after it.
    EXPECT_EQ(renderer.events,
              (std::vector<std::string>{"10", "text below", "clip", "30", "20", "unclip", "text at"}));
    ASSERT_EQ(renderer.clips.size(), 1u);
    EXPECT_EQ(renderer.clips[0].x, 100);
    EXPECT_EQ(renderer.clips[0].w, 800);

    // The view maps its world into its rectangle: its centre to the rectangle's centre, its
    // height over the rectangle's height, as wide as the rectangle.
    Vector2 centre = view->WorldToScreen({10, 0});
    EXPECT_FLOAT_EQ(centre.x, 500);
    EXPECT_FLOAT_EQ(centre.y, 400);
    EXPECT_FLOAT_EQ(view->PixelsPerUnit(), 100);
    EXPECT_FLOAT_EQ(view->HalfWidth(), 4);
    Vector2 back = view->ScreenToWorld({900, 200});
    EXPECT_FLOAT_EQ(back.x, 14);
    EXPECT_FLOAT_EQ(back.y, 2);
    EXPECT_FLOAT_EQ(main->WorldToScreen({0, 0}).x, 960) << "the main camera keeps the whole screen";

    // A sub-scene shows only through a view: with its view off, nothing of it is drawn.
    view->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(renderer.events, (std::vector<std::string>{"10", "text below", "text at"}));
}

}  // namespace
