/*
 * Merges the input sources into one frame of axes and buttons and answers queries from it. At each
 * frame start BeginFrame keeps the old frame as the previous one, then fills a new one either from
 * the live sources or from a recording, samples the pointers and, if a recording is open, writes
 * the result. Names are registered to ids that index the frames' arrays. Everything lives in one
 * static state, so the calls share it without any locking. A replay's pauses are played at the end
 * of the frame before the one they belong to.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplayer.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/input/VirtualControls.h"

namespace engine {
namespace {

// Input comes before everything else in the frame.
class InputSystem : public EngineSystem {
public:
    void FrameStart() override { Input::BeginFrame(); }
    int Order() const override { return -1000; }
};

// A replay pauses and resumes the application where the recorded run was paused: between two
// frames, after everything else of the frame before, as the window's events came then.
class ReplayPauseSystem : public EngineSystem {
public:
    void FrameEnd() override;
    int Order() const override { return 1 << 20; }
};

// The state behind the static Input calls. A name's index in its vector is its id and its slot in
// both frames, so names are only appended until Reset puts the defaults back; ids of other names
// do not survive that.
struct InputState {
    std::vector<std::string> axisNames;
    std::vector<std::string> buttonNames;
    InputFrame current;
    InputFrame previous;
    VirtualControls virtualControls;
    ScriptedInput scripted;
    // Not owned: a source must be removed before it is destroyed, or BeginFrame calls through a
    // dangling pointer.
    std::vector<InputSource*> extra;
    PointerTracker pointers;
    InputRecorder recorder;
    InputReplayer replayer;
    bool replaying = false;
    // Entry i is this program's id for the recording's axis i, as the two may number their names
    // differently.
    std::vector<int> replayAxisIds;
    std::vector<int> replayButtonIds;
    int64_t pausesPlayedFor = -1;     // the replayed frame whose pauses were played
    std::vector<bool> pendingPauses;  // noted since the last frame, for the recording
    // Holds "kind:name" keys, so an axis and a button of the same name are warned about
    // separately.
    std::set<std::string, std::less<>> warned;
    InputSystem system;
    ReplayPauseSystem pauseSystem;

    InputState() { RegisterDefaults(); }
    // Also runs in the constructor, so it must not call S(), whose static is still being
    // initialised at that point.
    void RegisterDefaults() {
        axisNames.assign(InputNames::kDefaultAxes.begin(), InputNames::kDefaultAxes.end());
        buttonNames.assign(InputNames::kDefaultButtons.begin(), InputNames::kDefaultButtons.end());
        current.Clear(axisNames.size(), buttonNames.size());
        previous = current;
    }
};

InputState& S() {
    static InputState s;
    return s;
}

int Find(const std::vector<std::string>& names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// Returns the id of a name, adding it if it is new: with two names present, a third gets id 2.
// Registering a name again gives the same id. An empty name, or one with white space or "=", is
// logged and gives -1.
int Register(std::vector<std::string>& names, std::string_view name, const char* kind) {
    int id = Find(names, name);
    if (id >= 0) return id;
    if (name.empty() || name.find_first_of(" \t\r\n=") != std::string_view::npos) {
        Log::Error(std::string("Input: ") + kind + " name '" + std::string(name) + "' is not a single word");
        return -1;
    }
    names.emplace_back(name);
    // Grow the frames in place: a name added mid-frame must not wipe what was read so far.
    InputState& s = S();
    // `names` is one of the two vectors in the state, so the sizes below already count the new
    // name. Both frames grow, as button edges compare the same slot in each.
    for (InputFrame* f : {&s.current, &s.previous}) {
        f->axes.resize(s.axisNames.size(), 0.0f);
        f->buttons.resize(s.buttonNames.size(), 0);
    }
    return static_cast<int>(names.size()) - 1;
}

int IdOrWarn(const std::vector<std::string>& names, std::string_view name, const char* kind) {
    int id = Find(names, name);
    if (id < 0) {
        std::string key = std::string(kind) + ":" + std::string(name);
        // The set tells whether the key is new, so a query repeated every frame warns once until
        // Reset.
        if (S().warned.insert(key).second)
            Log::Warning(std::string("Input: unknown ") + kind + " '" + std::string(name) + "'");
    }
    return id;
}

}  // namespace

namespace {

// Plays the pauses recorded before a frame.
void PlayPauses(const std::vector<bool>& pauses) {
    for (bool paused : pauses) Application::SetPaused(paused);
}

}  // namespace

void ReplayPauseSystem::FrameEnd() {
    InputState& s = S();
    if (!s.replaying) return;
    // Looks at the coming frame without taking it; BeginFrame takes it later. Its number is noted
    // so that BeginFrame does not play the same pauses a second time.
    if (const FrameEvents* next = s.replayer.Upcoming(); next != nullptr && !next->pauses.empty()) {
        s.pausesPlayedFor = s.replayer.Frame();
        PlayPauses(next->pauses);
    }
}

void Input::Install() {
    // Both systems are members of the static state, so the registered pointers stay valid, and
    // Reset leaves them in place.
    Runtime::AddSystem(&S().system);
    Runtime::AddSystem(&S().pauseSystem);
}

// Returns everything but the installed systems to the starting state. Added sources are dropped,
// so their owners have to add them again.
void Input::Reset() {
    InputState& s = S();
    s.recorder.Close();
    s.replaying = false;
    s.replayer = InputReplayer{};
    s.pausesPlayedFor = -1;
    s.pendingPauses.clear();
    s.RegisterDefaults();
    s.virtualControls = VirtualControls{};
    s.scripted.Clear();
    s.extra.clear();
    s.pointers.Clear();
    s.warned.clear();
    SdlInput::Reset();
}

int Input::RegisterAxis(std::string_view name) {
    return Register(S().axisNames, name, "axis");
}
int Input::RegisterButton(std::string_view name) {
    return Register(S().buttonNames, name, "button");
}
int Input::AxisId(std::string_view name) {
    return Find(S().axisNames, name);
}
int Input::ButtonId(std::string_view name) {
    return Find(S().buttonNames, name);
}
int Input::AxisIdOrWarn(std::string_view name) {
    return IdOrWarn(S().axisNames, name, "axis");
}
int Input::ButtonIdOrWarn(std::string_view name) {
    return IdOrWarn(S().buttonNames, name, "button");
}
const std::vector<std::string>& Input::AxisNames() {
    return S().axisNames;
}
const std::vector<std::string>& Input::ButtonNames() {
    return S().buttonNames;
}

float Input::GetAxis(std::string_view name) {
    return S().current.Axis(AxisIdOrWarn(name));
}

bool Input::GetButton(std::string_view name) {
    return S().current.Button(ButtonIdOrWarn(name));
}

// True only in the frame where the button goes down: if it is held in frames 5 to 7, this is true
// in frame 5 and GetButtonUp in frame 8.
bool Input::GetButtonDown(std::string_view name) {
    int id = ButtonIdOrWarn(name);
    return S().current.Button(id) && !S().previous.Button(id);
}

bool Input::GetButtonUp(std::string_view name) {
    int id = ButtonIdOrWarn(name);
    return !S().current.Button(id) && S().previous.Button(id);
}

const InputFrame& Input::Current() {
    return S().current;
}
const InputFrame& Input::Previous() {
    return S().previous;
}

void Input::SetVirtualAxis(std::string_view axis, float value) {
    S().virtualControls.SetAxis(axis, value);
}
void Input::PressVirtualButton(std::string_view button) {
    S().virtualControls.PressButton(button);
}
void Input::ReleaseVirtualButton(std::string_view button) {
    S().virtualControls.ReleaseButton(button);
}
void Input::ReleaseAllVirtual() {
    S().virtualControls.ReleaseAll();
}

ScriptedInput& Input::Scripted() {
    return S().scripted;
}

void Input::AddSource(InputSource* source) {
    auto& v = S().extra;
    // Null is ignored, and so is a source already listed, which would otherwise contribute twice a
    // frame.
    if (source != nullptr && std::find(v.begin(), v.end(), source) == v.end()) v.push_back(source);
}

void Input::RemoveSource(InputSource* source) {
    auto& v = S().extra;
    v.erase(std::remove(v.begin(), v.end(), source), v.end());
}

const Pointer& Input::GetPointer() {
    return S().pointers.Primary();
}
const std::vector<Pointer>& Input::Pointers() {
    return S().pointers.All();
}
PointerTracker& Input::PointerEvents() {
    return S().pointers;
}

bool Input::StartRecording(const std::string& path, uint64_t seed, const RunArguments& args) {
    InputState& s = S();
    return s.recorder.Open(path, seed, args, s.axisNames, s.buttonNames);
}

void Input::StopRecording() {
    S().recorder.Close();
    // Pauses noted after the last written frame are dropped, so they do not end up in the next
    // recording.
    S().pendingPauses.clear();
}

void Input::NoteApplicationPause(bool paused) {
    // Kept only while recording; BeginFrame writes them with the next frame.
    if (S().recorder.IsOpen()) S().pendingPauses.push_back(paused);
}
bool Input::IsRecording() {
    return S().recorder.IsOpen();
}

// Opens the recording in a local replayer and swaps it in only after the checks, so a refused one
// leaves a running replay and the registered names as they were. On failure the returned header
// has ok false.
ReplayHeader Input::StartReplay(const std::string& path, bool knownNamesOnly) {
    InputState& s = S();
    InputReplayer replayer;
    ReplayHeader header = replayer.Open(path);
    if (!header.ok) return header;
    if (knownNamesOnly) {
        // A name this program never registered is an input it does not have: the recording is
        // of another build or was edited, and replaying it would drive nothing.
        auto refuse = [&](int line, const char* kind, const std::string& name) {
            header.ok = false;
            header.error = path + ":" + std::to_string(line) + ": unknown " + kind + " '" + name +
                           "' (this program has no input of that name)";
            Log::Error(header.error);
            return header;
        };
        for (const std::string& a : header.axes)
            if (AxisId(a) < 0) return refuse(header.axesLine, "axis", a);
        for (const std::string& b : header.buttons)
            if (ButtonId(b) < 0) return refuse(header.buttonsLine, "button", b);
    }
    s.replayer = std::move(replayer);
    s.replayAxisIds.clear();
    s.replayButtonIds.clear();
    // Registering finds known names and adds new ones when those are allowed. A name that cannot
    // be registered gets -1, which BeginFrame skips, so the positions still match the recording's.
    for (const std::string& a : header.axes) s.replayAxisIds.push_back(RegisterAxis(a));
    for (const std::string& b : header.buttons) s.replayButtonIds.push_back(RegisterButton(b));
    s.replaying = true;
    // Forgets the frame noted by an earlier replay, so BeginFrame plays the pauses that come
    // before this one's first frame.
    s.pausesPlayedFor = -1;
    return header;
}

void Input::StopReplay() {
    S().replaying = false;
    S().replayer = InputReplayer{};
}

bool Input::IsReplaying() {
    return S().replaying;
}
bool Input::ReplayFinished() {
    return S().replaying && S().replayer.Finished();
}

// Builds the new frame. It has to run once per frame: a second call would copy the current frame
// into the previous one and lose the button edges.
void Input::BeginFrame() {
    InputState& s = S();
    // Copied before the clear below, which would otherwise wipe the state that GetButtonDown and
    // GetButtonUp compare with.
    s.previous = s.current;
    s.current.Clear(s.axisNames.size(), s.buttonNames.size());
    // The pointer events since the last frame: the mouse and fingers, then the scripted clicks.
    FrameEvents events;
    // Taken in a replay too, so live pointer events do not pile up until it ends.
    events.pointers = s.pointers.TakePending();
    if (s.replaying) {
        InputFrame recorded;
        // Read before Next, so it is the number ReplayPauseSystem noted for this same frame.
        const int64_t frame = s.replayer.Frame();
        s.replayer.Next(recorded, &events);
        // Pauses before the first frame (the others were played at the end of the frame before).
        if (s.pausesPlayedFor != frame) PlayPauses(events.pauses);
        for (size_t i = 0; i < s.replayAxisIds.size(); ++i) {
            int id = s.replayAxisIds[i];
            // The second check covers a frame with fewer values than the header has names; such
            // axes keep their cleared value.
            if (id >= 0 && i < recorded.axes.size()) s.current.axes[id] = recorded.axes[i];
        }
        for (size_t i = 0; i < s.replayButtonIds.size(); ++i) {
            int id = s.replayButtonIds[i];
            if (id >= 0 && i < recorded.buttons.size()) s.current.buttons[id] = recorded.buttons[i];
        }
        // Live sources are still drained so a press made during the replay does not
        // surface once it ends.
        InputFrame discard;
        // Sized like the current frame, so the sources get the same shape as outside a replay.
        // Scripted input and added sources are not called here at all.
        discard.Clear(s.axisNames.size(), s.buttonNames.size());
        SdlInput::Contribute(discard);
        s.virtualControls.Contribute(discard);
    } else {
        SdlInput::Contribute(s.current);
        s.virtualControls.Contribute(s.current);
        s.scripted.Contribute(s.current);
        s.scripted.ContributePointers(events.pointers);
        // Walks a copy of the list, so a source may add or remove sources while it contributes.
        // One removed during the loop can still be called in this frame and must stay alive until
        // the loop ends.
        for (InputSource* src : std::vector<InputSource*>(s.extra)) src->Contribute(s.current);
    }
    // Replayed and live events take the same way from here on, so pointer state is worked out
    // alike for both.
    s.pointers.Sample(events.pointers);
    if (s.recorder.IsOpen()) {
        // Replaces any pauses read from a replay with those noted since the last frame. Writing
        // comes last, so the recording holds the merged frame rather than one source's part.
        events.pauses.assign(s.pendingPauses.begin(), s.pendingPauses.end());
        s.pendingPauses.clear();
        s.recorder.Write(s.current, events);
    }
}

}  // namespace engine
