#pragma once
// The input service: named axes (-1..1) and named buttons, merged once per frame from every
// source (keyboard, gamepads, on-screen controls, scripts), or played back from a recording.
// Per axis the value of largest magnitude wins; a button is held if any source holds it.
//
//   Input::Install();                          // once, after Runtime::Reset
//   if (Input::GetAxis("Horizontal") > 0.25f) ...
//   if (Input::GetButtonDown("Jump")) ...
//
// The names and their defaults are listed in InputNames.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputFrame.h"
#include "engine/input/InputRecording.h"
#include "engine/input/Pointer.h"

namespace engine {

class ScriptedInput;

class Input {
public:
    // Adds the frame system that merges the sources at the start of each frame. Safe to
    // call again (Runtime::Reset drops every system).
    static void Install();
    // Back to the start state: default names only, nothing held, no recording or replay,
    // the scripted and on-screen sources cleared. Installed systems stay installed.
    static void Reset();

    // Names. Registering a known name gives its id back; names may not contain blanks.
    static int RegisterAxis(std::string_view name);
    static int RegisterButton(std::string_view name);
    static int AxisId(std::string_view name);    // -1 when unknown
    static int ButtonId(std::string_view name);  // -1 when unknown
    // The same, logging an unknown name once.
    static int AxisIdOrWarn(std::string_view name);
    static int ButtonIdOrWarn(std::string_view name);
    static const std::vector<std::string>& AxisNames();
    static const std::vector<std::string>& ButtonNames();

    // This frame's merged values. Unknown names read as 0 / false (logged once).
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);      // held this frame
    static bool GetButtonDown(std::string_view name);  // held now, not in the last frame
    static bool GetButtonUp(std::string_view name);    // held in the last frame, not now
    static const InputFrame& Current();
    static const InputFrame& Previous();

    // On-screen controls (the HUD's stick and buttons).
    static void SetVirtualAxis(std::string_view axis, float value);
    static void PressVirtualButton(std::string_view button);
    static void ReleaseVirtualButton(std::string_view button);
    static void ReleaseAllVirtual();

    // The scripted source for tests and the bot player.
    static ScriptedInput& Scripted();

    // Further sources (not owned; remove before destroying them).
    static void AddSource(InputSource* source);
    static void RemoveSource(InputSource* source);

    // Mouse and touch, in logical 1920x1080 coordinates, for the UI widgets.
    static const Pointer& GetPointer();
    static const std::vector<Pointer>& Pointers();
    static PointerTracker& PointerEvents();  // fed by SdlInput; scripted clicks join it each frame

    // Recording: from the next frame on, every merged frame and the pointer events before it
    // are written to `path`, with the seed and run arguments in its header. False (logged)
    // when the file cannot be written.
    static bool StartRecording(const std::string& path, uint64_t seed, const RunArguments& args = {});
    static void StopRecording();
    static bool IsRecording();
    // The application was paused or resumed (its window minimised or shown again): a recording
    // keeps it with the next frame, and its replay pauses and resumes at the same place, after
    // the frame before has ended. The program's pause listener calls it.
    static void NoteApplicationPause(bool paused);
    // Replay: from the next frame on, the recording is the only source, of the pointers too
    // (live keys, pads, pointers and scripted input are dropped). The header gives
    // back the seed and the run arguments; on a bad file `ok` is false, `error` names the
    // file and line, and live input carries on. With `knownNamesOnly` an axis or button the
    // program has not registered is refused (naming its line) instead of registered.
    static ReplayHeader StartReplay(const std::string& path, bool knownNamesOnly = false);
    static void StopReplay();
    static bool IsReplaying();
    // Every recorded frame has been played; input is at rest from now on.
    static bool ReplayFinished();

    // Merges the sources for a new frame. The installed system calls it at FrameStart.
    static void BeginFrame();
};

}  // namespace engine
