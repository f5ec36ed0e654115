#include "engine/render/Screenshot.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
struct Request {
    std::string path;
    int64_t frame = 0;
    bool pending = false;
    bool taken = false;
    bool quitHooked = false;
};
Request& R() {
    static Request r;
    return r;
}
void Take(Renderer& renderer) {
    auto& r = R();
    r.pending = false;
    r.taken = SaveScreenshot(renderer, r.path);
    if (r.taken) Log::Info("Screenshot written to " + r.path);
}
}  // namespace

bool SaveScreenshot(Renderer& renderer, const std::string& path) {
    Image image;
    if (!renderer.ReadPixels(image.rgba, image.width, image.height)) {
        Log::Error("Screenshot \"" + path + "\": this renderer keeps no picture");
        return false;
    }
    return SavePng(path, image);
}

bool SaveScreenshot(const std::string& path) {
    RenderSystem* rs = RenderSystem::Instance();
    if (rs == nullptr) {
        Log::Error("Screenshot \"" + path + "\": nothing is being drawn");
        return false;
    }
    return SaveScreenshot(rs->renderer(), path);
}

void ScreenshotRequest::Set(const std::string& path, int64_t frame) {
    auto& r = R();
    r.path = path;
    r.frame = frame;
    r.pending = !path.empty();
    r.taken = false;
    if (!r.quitHooked) {
        r.quitHooked = true;
        Application::AddQuitListener([] { ScreenshotRequest::Flush(); });
    }
}

void ScreenshotRequest::Clear() {
    R().pending = false;
    R().taken = false;
}
bool ScreenshotRequest::Pending() {
    return R().pending;
}
bool ScreenshotRequest::Taken() {
    return R().taken;
}

void ScreenshotRequest::CheckFrame(Renderer& renderer, int64_t framesDrawn) {
    auto& r = R();
    if (r.pending && r.frame > 0 && framesDrawn >= r.frame) Take(renderer);
}

void ScreenshotRequest::Flush() {
    if (!R().pending) return;
    if (RenderSystem* rs = RenderSystem::Instance())
        Take(rs->renderer());
    else {
        R().pending = false;
        Log::Error("Screenshot \"" + R().path + "\": nothing was drawn");
    }
}

}  // namespace engine
