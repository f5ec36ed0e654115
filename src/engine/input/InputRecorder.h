#pragma once
// Writes the merged input of each frame to a recording (layout in InputRecording.h).
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/InputFrame.h"
#include "engine/input/InputRecording.h"

namespace engine {

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder() { Close(); }
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts a file; false (logged) when it cannot be written. Argument keys must be single
    // words; a key with blanks is refused (logged) and left out.
    bool Open(const std::string& path, uint64_t seed, const RunArguments& args, const std::vector<std::string>& axes,
              const std::vector<std::string>& buttons);
    // Appends one frame and the events that came before it. Axis and button lists are those
    // given to Open, in that order.
    void Write(const InputFrame& frame, const FrameEvents& events = {});
    // Finishes the file (the end line); safe to call twice.
    void Close();
    bool IsOpen() const { return out_.is_open(); }
    int64_t FramesWritten() const { return frame_; }
    const std::string& path() const { return path_; }

private:
    std::ofstream out_;
    std::string path_;
    std::vector<std::string> axes_;
    std::vector<std::string> buttons_;
    InputFrame last_;
    int64_t frame_ = 0;
};

}  // namespace engine
