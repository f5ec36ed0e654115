/*
 * Keeps per-frame and running tallies of draw requests and hands out made-up texture ids and text
 * sizes.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::BeginFrame(Color clear) {
    clear_ = clear;
    ++counts_.frames;
    frame_ = {};
    frame_.frames = 1;
}

TextureId NullRenderer::LoadTexture(std::string_view resourcePath) {
    if (resourcePath.empty()) return {};
    // A known path keeps its first id; new ones are numbered from 1.
    auto [it, added] = ids_.emplace(std::string(resourcePath), static_cast<uint32_t>(ids_.size() + 1));
    (void)added;
    return TextureId{it->second};
}

Vector2 NullRenderer::MeasureText(std::string_view text, float pixelSize) {
    return {static_cast<float>(text.size()) * pixelSize * 0.6f, pixelSize * 1.2f};
}

}  // namespace engine
