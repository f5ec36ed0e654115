#include "engine/render/Screenshot.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
struct Request {
    std::string path;
    int64_t frame = 0;
    int64_t drawn = 0;  // frames drawn so far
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
    // The picture goes where it was asked for: a folder that is not there is an error, not made.
    const std::filesystem::path parent = std::filesystem::path(r.path).parent_path();
    if (std::error_code ec; !parent.empty() && !std::filesystem::is_directory(parent, ec)) {
        Log::Error("Screenshot \"" + r.path + "\": there is no folder \"" + parent.string() + "\"");
        r.taken = false;
        return;
    }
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

bool ScreenshotRequest::DueAt(int64_t framesDrawn) {
    const auto& r = R();
    return r.pending && r.frame > 0 && framesDrawn >= r.frame;
}

void ScreenshotRequest::CheckFrame(Renderer& renderer, int64_t framesDrawn) {
    auto& r = R();
    r.drawn = framesDrawn;
    if (DueAt(framesDrawn)) Take(renderer);
}

void ScreenshotRequest::Flush() {
    if (!R().pending) return;
    if (R().frame > 0) {
        // A frame of its own was asked for and never came: the last one is no stand-in.
        R().pending = false;
        Log::Error("Screenshot \"" + R().path + "\": frame " + std::to_string(R().frame) +
                   " was never drawn (the run drew " + std::to_string(R().drawn) + ")");
        return;
    }
    if (RenderSystem* rs = RenderSystem::Instance()) {
        // A renderer that shows nothing drew no frame of the run: the picture is of its end state.
        if (!rs->renderer().ShowsPicture()) rs->DrawFrame();
        Take(rs->renderer());
    } else {
        R().pending = false;
        Log::Error("Screenshot \"" + R().path + "\": nothing was drawn");
    }
}

}  // namespace engine
