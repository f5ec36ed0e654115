/*
 * Gives render tests a scene to fill and a renderer whose output can be checked without a window.
 * A test makes objects and a camera, steps frames, and then reads what reached the renderer from
 * its public lists. The recording overrides also call the null renderer, so its own counters keep
 * working beside the lists. The lists describe one frame: they are emptied when the next one
 * begins.
 */
#pragma once
// The sandbox per test, plus a renderer that records what it was asked to draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "fixtures/sandbox/EngineSandbox.h"

// Remembers the colour of every filled shape and the arguments of every blit, in order.
class RecordingRenderer : public engine::NullRenderer {
public:
    struct Blit {
        engine::Rect dst;
        float angle = 0;
        bool flipX = false;
    };
    // Blits do not add to this list, so a sprite drawn from its image shows up in blits instead.
    std::vector<engine::Color> fills;
    std::vector<std::vector<engine::Vector2>> polygons;
    std::vector<Blit> blits;
    std::vector<std::string> texts;
    std::vector<engine::Color> vertexColors;  // of FillTriangles

    // What it writes down is looked at, so it is drawn into every frame.
    bool ShowsPicture() const override { return true; }

    // Clearing here and not at the end of a frame leaves the lists readable after Frames returns.
    // A frame that is not drawn does not clear them.
    void BeginFrame(engine::Color clear) override {
        NullRenderer::BeginFrame(clear);
        fills.clear();
        polygons.clear();
        blits.clear();
        texts.clear();
        vertexColors.clear();
    }
    void FillTriangles(const std::vector<engine::Vector2>& p, const std::vector<engine::Color>& c,
                       const std::vector<int>& i) override {
        // Kept here because the triangles go on to FillPolygon, which takes a single colour and
        // could not show a gradient.
        vertexColors.insert(vertexColors.end(), c.begin(), c.end());
        NullRenderer::FillTriangles(p, c, i);
    }
    void FillRect(const engine::Rect& r, engine::Color c) override {
        NullRenderer::FillRect(r, c);
        fills.push_back(c);
    }
    void FillPolygon(const std::vector<engine::Vector2>& p, engine::Color c) override {
        NullRenderer::FillPolygon(p, c);
        fills.push_back(c);
        polygons.push_back(p);
    }
    void FillCircle(engine::Vector2 centre, float radius, engine::Color c) override {
        NullRenderer::FillCircle(centre, radius, c);
        fills.push_back(c);
    }
    void DrawTexture(engine::TextureId t, const engine::Rect& src, const engine::Rect& dst, float angle, bool flipX,
                     engine::Color tint) override {
        NullRenderer::DrawTexture(t, src, dst, angle, flipX, tint);
        blits.push_back({dst, angle, flipX});
    }
    void DrawText(std::string_view text, engine::Vector2 pos, float size, engine::Color c,
                  engine::TextAlign a) override {
        NullRenderer::DrawText(text, pos, size, c, a);
        texts.emplace_back(text);
    }
};

class RenderTest : public engine::test::SandboxTest {
protected:
    engine::Scene& scene() { return engine::SceneManager::ActiveScene(); }
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return scene().CreateGameObject(name, parent);
    }
    // A main camera at `position` showing `size` units above and below it.
    engine::Camera* MakeCamera(engine::Vector2 position = {}, float size = 5) {
        auto* g = Make("Main Camera");
        g->SetTag("MainCamera");
        g->transform().SetPosition(position);
        auto* c = g->AddComponent<engine::Camera>();
        c->orthographicSize = size;
        return c;
    }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
};
