/*
 * Moves pictures between PNG files and tightly packed RGBA memory, and judges a picture against a
 * stored reference. MatchesReference ties the rest together: it loads the reference with LoadPng,
 * measures the difference with CompareImages and keeps a failing picture with SavePng. In update
 * mode it writes the reference and compares nothing. Failures come back as false, with the reason
 * in the log or the message.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

bool LoadPng(const std::string& path, Image& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        Log::Error("Cannot read image \"" + path + "\": " + IMG_GetError());
        return false;
    }
    // RGBA32 means the byte order R, G, B, A on either endianness, which the four-bytes-a-pixel
    // buffer relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        Log::Error("Cannot convert image \"" + path + "\": " + SDL_GetError());
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch may exceed width * 4, while the buffer
    // has no padding.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * out.width * 4,
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool SavePng(const std::string& path, const Image& image) {
    // The size test keeps the surface below from reading past the end of a short buffer.
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("Cannot write image \"" + path + "\": no picture");
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the image's pixels instead of copying them, so they must stay alive
    // until it is freed; freeing it leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        Log::Error("Cannot write image \"" + path + "\": " + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("Cannot write image \"" + path + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

ImageDiff CompareImages(const Image& a, const Image& b, int channelTolerance) {
    ImageDiff d;
    d.sameSize = a.width == b.width && a.height == b.height && !a.Empty() && a.rgba.size() == b.rgba.size();
    // Sizes that differ leave the ratio at its default of 1, the worst value.
    if (!d.sameSize) return d;
    const size_t pixels = static_cast<size_t>(a.width) * a.height;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        // A pixel counts once, by its worst channel: offsets of 0, 5, 2 and 0 give 5, which
        // differs at tolerance 4 but not at 5.
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c])));
        d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
        if (worst > channelTolerance) ++d.differingPixels;
    }
    d.differingRatio = static_cast<double>(d.differingPixels) / static_cast<double>(pixels);
    return d;
}

bool MatchesReference(const Image& actual, const std::string& referencePath, int channelTolerance,
                      double maxDifferingRatio, std::string* message) {
    auto say = [&](std::string text) {
        if (message) *message = std::move(text);
    };
    const char* update = std::getenv("RUSHFIRE_UPDATE_IMAGES");
    if (update != nullptr && std::string(update) == "1") {
        bool ok = SavePng(referencePath, actual);
        say(ok ? "reference written: " + referencePath : "could not write the reference " + referencePath);
        return ok;
    }
    Image expected;
    if (!std::filesystem::exists(referencePath)) {
        say("no reference image " + referencePath + " (run with RUSHFIRE_UPDATE_IMAGES=1 to make it)");
        return false;
    }
    if (!LoadPng(referencePath, expected)) {
        say("unreadable reference image " + referencePath);
        return false;
    }
    ImageDiff d = CompareImages(actual, expected, channelTolerance);
    if (d.sameSize && d.differingRatio <= maxDifferingRatio) {
        // A match clears any text left in the message.
        say({});
        return true;
    }
    const char* tmp = std::getenv("TMPDIR");
    // For a reference refs/menu.png this gives /tmp/menu.actual.png when TMPDIR is unset or empty;
    // references sharing a stem overwrite each other's file.
    std::string kept = (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/" +
                       std::filesystem::path(referencePath).stem().string() + ".actual.png";
    SavePng(kept, actual);
    if (!d.sameSize)
        say("size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
            " differs from the reference's " + std::to_string(expected.width) + "x" + std::to_string(expected.height) +
            "; actual saved as " + kept);
    else
        say(std::to_string(d.differingPixels) + " pixels differ (ratio " + std::to_string(d.differingRatio) +
            ", largest channel delta " + std::to_string(d.maxChannelDelta) + "); actual saved as " + kept);
    return false;
}

}  // namespace engine
