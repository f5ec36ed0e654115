#pragma once
// Reads a recording (layout in InputRecording.h) and hands back its frames in order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputFrame.h"
#include "engine/input/InputRecording.h"

namespace engine {

class InputReplayer {
public:
    // Reads the whole file. On a missing, malformed or wrong-version file the header's `ok`
    // is false and `error` names the file and line (also logged).
    ReplayHeader Open(const std::string& path);
    // Parses recording text; `path` is used in messages only.
    ReplayHeader Parse(const std::string& text, const std::string& path);

    // The next frame, with axes and buttons in the header's order, and the events that came
    // before it; false once every recorded frame has been handed out (the frame is then left at
    // rest, with no events).
    bool Next(InputFrame& frame, FrameEvents* events = nullptr);
    // The events recorded before the frame Next hands out next; null when there are none.
    const FrameEvents* Upcoming() const;
    bool Finished() const { return frame_ >= header_.frames; }
    int64_t Frame() const { return frame_; }
    const ReplayHeader& header() const { return header_; }

private:
    struct Change {
        bool axis;
        int index;
        float value;  // the axis value, or 1/0 for a button
    };
    struct FrameChanges {
        int64_t frame;
        std::vector<Change> changes;
        FrameEvents events;
    };
    ReplayHeader header_;
    std::vector<FrameChanges> frames_;
    size_t next_ = 0;
    int64_t frame_ = 0;
    InputFrame state_;
};

}  // namespace engine
