/*
 * Writes a recording as text that holds only what changed from one frame to the next. Open writes
 * the header and sets the remembered frame to rest; Write compares the given frame with it and
 * puts out a line only for differences or events; Close adds the frame count. Write has to be
 * called once per frame even when nothing happened, because it advances the number that later
 * lines carry.
 */
#include "engine/input/InputRecorder.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool IsWord(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '=') return false;
    return true;
}

// Keeps a value on its single arg line. The backslash is doubled so that a typed backslash and n
// stay distinct from a real line break.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Nine significant digits give back the same float when read.
std::string FloatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

}  // namespace

bool InputRecorder::Open(const std::string& path, uint64_t seed, const RunArguments& args,
                         const std::vector<std::string>& axes, const std::vector<std::string>& buttons) {
    Close();
    // Names are checked before the file is opened, so a refused name leaves an existing file at
    // this path untouched.
    for (const auto& names : {axes, buttons})
        for (const std::string& n : names)
            if (!IsRecordableInputName(n)) {
                Log::Error("Input recording: name '" + n +
                           "' cannot be recorded (blank or '=' in it, or '+' or '-' first)");
                return false;
            }
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        Log::Error("Input recording: cannot write " + path);
        return false;
    }
    path_ = path;
    axes_ = axes;
    buttons_ = buttons;
    // The replayer starts from the same all-zero state, so frame 0 needs to list only what is not
    // at rest.
    last_.Clear(axes.size(), buttons.size());
    frame_ = 0;
    out_ << kInputRecordingMagic << ' ' << kInputRecordingVersion << '\n';
    out_ << "seed " << seed << '\n';
    for (const auto& [key, value] : args) {
        if (!IsWord(key)) {
            Log::Error("Input recording: argument key '" + key + "' is not a single word; left out");
            continue;
        }
        out_ << "arg " << key << ' ' << Escape(value) << '\n';
    }
    out_ << "axes";
    for (const std::string& a : axes_) out_ << ' ' << a;
    out_ << "\nbuttons";
    for (const std::string& b : buttons_) out_ << ' ' << b;
    out_ << "\nframes\n";
    out_.flush();
    return true;
}

void InputRecorder::Write(const InputFrame& frame, const FrameEvents& events) {
    if (!out_.is_open()) return;
    std::string line;
    for (size_t i = 0; i < axes_.size(); ++i) {
        float v = i < frame.axes.size() ? frame.axes[i] : 0.0f;
        if (v != last_.axes[i]) {
            line += ' ' + axes_[i] + '=' + FloatText(v);
            last_.axes[i] = v;
        }
    }
    for (size_t i = 0; i < buttons_.size(); ++i) {
        uint8_t b = i < frame.buttons.size() && frame.buttons[i] ? 1 : 0;
        if (b != last_.buttons[i]) {
            line += (b ? " +" : " -") + buttons_[i];
            last_.buttons[i] = b;
        }
    }
    for (const PointerEvent& e : events.pointers) {
        const char* kind = e.kind == PointerEvent::Kind::Press     ? "press"
                           : e.kind == PointerEvent::Kind::Release ? "release"
                                                                   : "move";
        line += ' ' + std::string(kind) + '@' + std::to_string(e.id) + ':' + FloatText(e.position.x) + ',' +
                FloatText(e.position.y);
    }
    for (bool paused : events.pauses) line += paused ? " pause" : " resume";
    // Each item begins with its own blank, so frame 0 gives "0 Horizontal=1 +Jump". A quiet frame
    // writes nothing but is still counted.
    if (!line.empty()) out_ << frame_ << line << '\n';
    ++frame_;
}

void InputRecorder::Close() {
    if (!out_.is_open()) return;
    // This is a count, not the last index: after frames 0 to 299 it reads 300.
    out_ << "end " << frame_ << '\n';
    out_.close();
    if (out_.fail()) Log::Error("Input recording: writing " + path_ + " failed");
}

}  // namespace engine
