#pragma once
// An RGBA picture in memory, PNG files, and the comparison image tests use.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
    bool Empty() const { return width <= 0 || height <= 0; }
};

// False (logged) when the file cannot be read or written.
bool LoadPng(const std::string& path, Image& out);
bool SavePng(const std::string& path, const Image& image);

struct ImageDiff {
    bool sameSize = false;
    int differingPixels = 0;    // pixels with a channel off by more than the tolerance
    double differingRatio = 1;  // of all pixels
    int maxChannelDelta = 0;
};

ImageDiff CompareImages(const Image& a, const Image& b, int channelTolerance);

// Compares `actual` with the reference PNG: it matches when the sizes agree and at most
// `maxDifferingRatio` of the pixels differ by more than `channelTolerance` in some channel.
// With RUSHFIRE_UPDATE_IMAGES=1 in the environment the reference is (re)written instead.
// On a mismatch the actual picture is kept for a look ("<name>.actual.png" in $TMPDIR or
// /tmp) and `message` says why.
bool MatchesReference(const Image& actual, const std::string& referencePath, int channelTolerance,
                      double maxDifferingRatio, std::string* message = nullptr);

}  // namespace engine
