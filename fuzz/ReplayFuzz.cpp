// Input recordings: the input is read as a recording and its frames, with their pointer and pause
// events, are handed out in order. A recording of at most 4096 frames is then recorded again from
// its frames into the scratch folder, and that file, read and recorded once more, must come out
// the same: a recording the recorder wrote is a fixed point of reading and writing.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplayer.h"

namespace {

constexpr int64_t kMaxFrames = 4096;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads `text` and records its frames again into `path`; the recorded text, or none when the
// text is not a recording or is too long to record here.
std::optional<std::string> Rerecord(const std::string& text, const std::filesystem::path& path) {
    engine::InputReplayer replayer;
    engine::ReplayHeader header = replayer.Parse(text, "fuzz input");
    if (!header.ok) return std::nullopt;
    engine::InputFrame frame;
    engine::FrameEvents events;
    if (header.frames > kMaxFrames) {
        for (int64_t i = 0; i < kMaxFrames && replayer.Next(frame, &events); ++i) {
        }
        return std::nullopt;
    }
    engine::InputRecorder recorder;
    if (!recorder.Open(path.string(), header.seed, header.args, header.axes, header.buttons))
        fuzz::Broken("the scratch recording cannot be written");
    while (replayer.Next(frame, &events)) recorder.Write(frame, events);
    recorder.Close();
    if (recorder.FramesWritten() != header.frames)
        fuzz::Broken("a recording hands out another number of frames than it says");
    return ReadFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    static const std::filesystem::path first = fuzz::ScratchFolder() / "first.txt";
    static const std::filesystem::path second = fuzz::ScratchFolder() / "second.txt";
    std::optional<std::string> written = Rerecord(std::string(fuzz::Text(data, size)), first);
    if (!written) return 0;
    std::optional<std::string> rewritten = Rerecord(*written, second);
    if (!rewritten) fuzz::Broken("a written recording does not read", *written);
    if (*rewritten != *written)
        fuzz::Broken("a written recording changes when read and written again", *written, *rewritten);
    return 0;
}
