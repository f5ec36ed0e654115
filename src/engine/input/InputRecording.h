#pragma once
// Input recordings: a text file of the merged input of every frame, so a run can be played
// again exactly. Layout (one item per line):
//
//   rushfire-input 2                 format name and version
//   seed 12345                       the run's seed
//   arg stage 1.1                    run arguments, key then value (value escaped: \\ \n)
//   axes Horizontal Vertical         axis names, in the order frames use them
//   buttons Jump Fire ...            button names
//   frames
//   0 Horizontal=1 +Jump             a frame that changed something: axis values, buttons
//   12 -Jump                         pressed (+) and released (-); other frames repeat
//   40 press@-1:960,540              pointer events of the frame, in order: press, move or
//   41 release@-1:960,540            release, the pointer's id (-1 the mouse), logical x,y
//   90 pause resume                  the application paused and resumed before the frame (its
//                                    window minimised and shown again)
//   end 300                          the number of frames recorded
//
// Version 1 files (the same without pointer events) still read.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Pointer.h"

namespace engine {

inline constexpr std::string_view kInputRecordingMagic = "rushfire-input";
inline constexpr int kInputRecordingVersion = 2;
inline constexpr int kInputRecordingOldestVersion = 1;

using RunArguments = std::vector<std::pair<std::string, std::string>>;

// An axis or button name a recording can hold: one word without '=', not starting with '+' or
// '-' (frame lines read "name=value", "+name" and "-name"). The recorder writes and the replayer
// reads only such names.
inline bool IsRecordableInputName(std::string_view name) {
    if (name.empty() || name[0] == '+' || name[0] == '-') return false;
    for (char c : name)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '=') return false;
    return true;
}

// What came before a frame besides its axes and buttons: the pointers' events, and the
// application being paused (true) or resumed (false), in the order they came.
struct FrameEvents {
    std::vector<PointerEvent> pointers;
    std::vector<bool> pauses;
    bool empty() const { return pointers.empty() && pauses.empty(); }
    void clear() {
        pointers.clear();
        pauses.clear();
    }
};

struct ReplayHeader {
    bool ok = false;
    std::string error;  // "<file>:<line>: <what>" when !ok
    int version = 0;
    uint64_t seed = 0;
    RunArguments args;
    std::vector<std::string> axes;
    std::vector<std::string> buttons;
    int axesLine = 0, buttonsLine = 0;  // where the names stand in the file
    int64_t frames = 0;  // frames in the file

    // The value of a run argument, or `fallback` when absent.
    std::string Arg(std::string_view key, std::string_view fallback = {}) const;
    bool HasArg(std::string_view key) const;
};

}  // namespace engine
