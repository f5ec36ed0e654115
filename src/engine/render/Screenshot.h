#pragma once
// Screenshots of the last drawn frame as PNG files.
#include <cstdint>
#include <string>

namespace engine {

class Renderer;

// Writes the renderer's last frame to `path` (PNG); false (logged) when it cannot.
bool SaveScreenshot(Renderer& renderer, const std::string& path);
// The same with the installed render system's renderer.
bool SaveScreenshot(const std::string& path);

// One pending screenshot for the command line: taken at the end of frame `frame` (counted
// from 1 in frames drawn), or when the program quits when `frame` is 0 or less. A frame never
// drawn, or a folder that does not exist, is an error (logged) and no picture.
class ScreenshotRequest {
public:
    static void Set(const std::string& path, int64_t frame = 0);
    static void Clear();
    static bool Pending();
    // Whether a shot is to be taken at the end of the `framesDrawn`-th frame.
    static bool DueAt(int64_t framesDrawn);
    // Called by the render system at the end of each frame; takes the shot when it is due.
    static void CheckFrame(Renderer& renderer, int64_t framesDrawn);
    // Takes a shot still pending (at quit).
    static void Flush();
    // True once a requested shot was written.
    static bool Taken();
};

}  // namespace engine
