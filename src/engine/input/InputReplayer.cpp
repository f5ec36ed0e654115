/*
 * Turns the text of a recording back into one input frame per call. Open reads the whole file and
 * hands it to Parse, which checks each line and builds a sparse list of frames that changed
 * something, with names already resolved to indices. Next walks that list with two counters, the
 * frame number and the position in the list, and applies the changes to a running state that it
 * copies out. Upcoming looks at the events of the frame that Next will play, without moving on. A
 * failed parse leaves no frames, so Next then reports the end at once.
 */
#include "engine/input/InputReplayer.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Runs of blanks count as one separator, so no word is ever empty and callers may read its first
// character unchecked.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole text must be consumed, so "12x" is refused, and errno catches a number too large for
// 64 bits.
bool ParseInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size()) return false;
    out = v;
    return true;
}

bool ParseUnsigned(const std::string& s, uint64_t& out) {
    // strtoull accepts a minus sign and wraps, which would turn "-1" into 18446744073709551615, so
    // signs are refused first.
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size()) return false;
    out = v;
    return true;
}

bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // An axis value outside -1..1 is refused rather than clamped, as is "nan" or "inf".
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v) || v < -1.0f || v > 1.0f) return false;
    out = v;
    return true;
}

// Undoes the recorder's Escape from left to right, taking each backslash together with the
// character after it. A lone backslash at the end or an unknown escape fails.
bool Unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        if (s[i] == '\\')
            out += '\\';
        else if (s[i] == 'n')
            out += '\n';
        else if (s[i] == 'r')
            out += '\r';
        else
            return false;
    }
    return true;
}

// "press@-1:960,540": the kind, the pointer's id, its logical x and y.
bool ParsePointerEvent(const std::string& t, PointerEvent& out) {
    const size_t at = t.find('@');
    const size_t colon = t.find(':', at);
    const size_t comma = t.find(',', colon == std::string::npos ? at : colon);
    // Without an '@' the search for ':' starts at npos and finds nothing, so that case ends here
    // too. In "press@-1:960,540" the marks are at 5, 8 and 12, which gives id "-1", x "960" and y
    // "540".
    if (colon == std::string::npos || comma == std::string::npos) return false;
    const std::string kind = t.substr(0, at);
    if (kind == "press")
        out.kind = PointerEvent::Kind::Press;
    else if (kind == "move")
        out.kind = PointerEvent::Kind::Move;
    else if (kind == "release")
        out.kind = PointerEvent::Kind::Release;
    else
        return false;
    int64_t id = 0;
    if (!ParseInt(t.substr(at + 1, colon - at - 1), id)) return false;
    out.id = id;
    for (auto [from, to, value] : {std::tuple{colon + 1, comma, &out.position.x},
                                   std::tuple{comma + 1, t.size(), &out.position.y}}) {
        const std::string s = t.substr(from, to - from);
        if (s.empty()) return false;
        errno = 0;
        char* end = nullptr;
        const float v = std::strtof(s.c_str(), &end);
        // Positions are logical pixels, not axis values, so they get a much wider limit than
        // ParseFloat allows.
        if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) > 1e6f) return false;
        *value = v;
    }
    return true;
}

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

ReplayHeader InputReplayer::Open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *this = InputReplayer{};
        header_.error = path + ": cannot read the input recording";
        Log::Error(header_.error);
        return header_;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// Works on local copies and stores them only after the last check, so a bad file never leaves half
// of its frames behind. The path is used for messages only.
ReplayHeader InputReplayer::Parse(const std::string& text, const std::string& path) {
    *this = InputReplayer{};
    ReplayHeader h;
    std::vector<FrameChanges> frames;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        h = ReplayHeader{};
        h.error = path + ":" + std::to_string(lineNo) + ": " + what;
        Log::Error(h.error);
        header_ = h;
        return h;
    };

    // The stages only move forward. After the end line, blank lines are still accepted but other
    // text is an error.
    enum class Stage { Magic, Header, Frames, Done } stage = Stage::Magic;
    bool haveSeed = false, haveAxes = false, haveButtons = false;
    int64_t lastFrame = -1;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        // The file is read in binary, so a CRLF ending leaves its '\r' here; it would otherwise
        // become part of an argument's value, which is cut from the raw line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        switch (stage) {
            case Stage::Magic: {
                if (w[0] != kInputRecordingMagic || w.size() != 2) return fail("not an input recording");
                int64_t version = 0;
                if (!ParseInt(w[1], version)) return fail("bad format version '" + w[1] + "'");
                if (version < kInputRecordingOldestVersion || version > kInputRecordingVersion)
                    return fail("unsupported input recording version " + w[1] + " (this build reads versions " +
                                std::to_string(kInputRecordingOldestVersion) + " to " +
                                std::to_string(kInputRecordingVersion) + ")");
                h.version = static_cast<int>(version);
                stage = Stage::Header;
                break;
            }
            case Stage::Header: {
                if (w[0] == "seed") {
                    if (w.size() != 2 || !ParseUnsigned(w[1], h.seed)) return fail("bad seed line");
                    haveSeed = true;
                } else if (w[0] == "arg") {
                    if (w.size() < 2) return fail("argument without a key");
                    // The value is everything after "arg <key> ", blanks included.
                    size_t keyPos = line.find(w[1], 3);
                    // The search began at 3, past the word "arg", so a key like "a" is not found
                    // inside it. For "arg stage 1.1" the key is at 4, valuePos is 9 and the value
                    // starts at 10.
                    size_t valuePos = keyPos + w[1].size();
                    std::string raw = valuePos < line.size() ? line.substr(valuePos + 1) : std::string();
                    std::string value;
                    if (!Unescape(raw, value)) return fail("bad escape in the value of argument '" + w[1] + "'");
                    h.args.emplace_back(w[1], value);
                } else if (w[0] == "axes" || w[0] == "buttons") {
                    for (size_t i = 1; i < w.size(); ++i)
                        if (!IsRecordableInputName(w[i])) return fail("bad input name '" + w[i] + "'");
                    (w[0] == "axes" ? h.axes : h.buttons).assign(w.begin() + 1, w.end());
                    (w[0] == "axes" ? h.axesLine : h.buttonsLine) = lineNo;
                    (w[0] == "axes" ? haveAxes : haveButtons) = true;
                } else if (w[0] == "frames") {
                    if (!haveSeed) return fail("frames before the seed line");
                    // Frame lines are resolved to indices into these lists as they are read, so
                    // both must be known by now; an empty list is fine.
                    if (!haveAxes || !haveButtons) return fail("frames before the axes and buttons lines");
                    stage = Stage::Frames;
                } else {
                    return fail("unknown header line '" + w[0] + "'");
                }
                break;
            }
            case Stage::Frames: {
                if (w[0] == "end") {
                    int64_t n = 0;
                    // Quiet frames have no line, so the count may lie far beyond the last one
                    // listed. With lastFrame still -1, "end 0" is valid.
                    if (w.size() != 2 || !ParseInt(w[1], n) || n <= lastFrame)
                        return fail("bad end line (the frame count must follow the last frame)");
                    h.frames = n;
                    stage = Stage::Done;
                    break;
                }
                int64_t f = 0;
                if (!ParseInt(w[0], f) || f < 0) return fail("bad frame number '" + w[0] + "'");
                if (f <= lastFrame) return fail("frame " + w[0] + " is not after frame " + std::to_string(lastFrame));
                lastFrame = f;
                FrameChanges fc{f, {}};
                for (size_t i = 1; i < w.size(); ++i) {
                    const std::string& t = w[i];
                    // The sign is tested before '=' or '@', which works because no recordable name
                    // starts with '+' or '-'.
                    if (t[0] == '+' || t[0] == '-') {
                        int idx = IndexOf(h.buttons, std::string_view(t).substr(1));
                        if (idx < 0) return fail("unknown button in '" + t + "'");
                        fc.changes.push_back({false, idx, t[0] == '+' ? 1.0f : 0.0f});
                        continue;
                    }
                    size_t eq = t.find('=');
                    // The '=' decides first, so an axis whose name contains '@' is still read as
                    // an axis. In a version 1 file such a word without '=' ends as a bad change.
                    if (eq == std::string::npos && h.version >= 2 && t.find('@') != std::string::npos) {
                        PointerEvent e;
                        if (!ParsePointerEvent(t, e)) return fail("bad pointer event '" + t + "'");
                        fc.events.pointers.push_back(e);
                        continue;
                    }
                    if (h.version >= 2 && (t == "pause" || t == "resume")) {
                        fc.events.pauses.push_back(t == "pause");
                        continue;
                    }
                    if (eq == std::string::npos) return fail("bad change '" + t + "'");
                    int idx = IndexOf(h.axes, std::string_view(t).substr(0, eq));
                    if (idx < 0) return fail("unknown axis in '" + t + "'");
                    float v = 0;
                    if (!ParseFloat(t.substr(eq + 1), v)) return fail("bad axis value in '" + t + "'");
                    fc.changes.push_back({true, idx, v});
                }
                frames.push_back(std::move(fc));
                break;
            }
            case Stage::Done:
                return fail("text after the end line");
        }
    }
    if (stage == Stage::Magic) return fail("empty file, not an input recording");
    if (stage == Stage::Header) return fail("no frames line");
    if (stage == Stage::Frames) {
        // A run that died before closing its recording is still worth replaying.
        h.frames = lastFrame + 1;
        // The count reaches only to the last line written: if that was frame 41, 42 frames are
        // played, and quiet frames after it are lost.
        Log::Warning(path + ": input recording has no end line; replaying its " + std::to_string(h.frames) + " frames");
    }
    h.ok = true;
    header_ = h;
    frames_ = std::move(frames);
    // Sized from the same lists the change indices came from, which is why Next can index it
    // without range checks.
    state_.Clear(h.axes.size(), h.buttons.size());
    return header_;
}

// Gives null when the coming frame has no events or the recording is over. The pointer leads into
// the stored frames, so it must not be kept across another Open or Parse.
const FrameEvents* InputReplayer::Upcoming() const {
    if (!header_.ok || frame_ >= header_.frames || next_ >= frames_.size() || frames_[next_].frame != frame_) return nullptr;
    return frames_[next_].events.empty() ? nullptr : &frames_[next_].events;
}

// A frame without an entry repeats the running state: with "0 Horizontal=1 +Jump" and "12 -Jump",
// frames 1 to 11 still hold Jump, and from 12 on only the axis stays at 1. Past the end the caller
// gets a frame at rest and false.
bool InputReplayer::Next(InputFrame& frame, FrameEvents* events) {
    if (events != nullptr) events->clear();
    if (!header_.ok || frame_ >= header_.frames) {
        frame.Clear(header_.axes.size(), header_.buttons.size());
        return false;
    }
    if (next_ < frames_.size() && frames_[next_].frame == frame_) {
        if (events != nullptr) *events = frames_[next_].events;
        for (const Change& c : frames_[next_].changes) {
            if (c.axis)
                state_.axes[c.index] = c.value;
            else
                state_.buttons[c.index] = c.value != 0.0f ? 1 : 0;
        }
        // Moves on only when an entry was used; until its frame number is reached, the next entry
        // waits.
        ++next_;
    }
    frame = state_;
    ++frame_;
    return true;
}

}  // namespace engine
