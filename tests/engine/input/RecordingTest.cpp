// Recording the merged input and playing it back; damaged recordings.
#include "InputFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputReplayer.h"

using namespace engine;

namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("rushfire_input_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The frame's pointers, one text: what the widgets are handed.
std::string PointersText() {
    std::string out;
    for (const Pointer& p : Input::Pointers())
        out += std::to_string(p.id) + "@" + std::to_string(p.position.x) + "," + std::to_string(p.position.y) +
               (p.held ? " held" : "") + (p.down ? " down" : "") + (p.up ? " up" : "") + ";";
    return out;
}

}  // namespace

TEST_F(InputTest, ReplayGivesBackEveryFrameAndTheRunHeader) {
    const std::string path = TempPath("roundtrip.txt");
    Input::RegisterButton("Melee");
    ASSERT_TRUE(Input::StartRecording(path, 987654321ull,
                                      {{"stage", "1.1"}, {"difficulty", "hard"}, {"note", "two words\nand a line"}}));
    // Irregular input from every kind of source, with values that do not print short.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
    std::vector<InputFrame> live;
    std::vector<std::string> livePointers;
    std::uniform_real_distribution<float> place(0.0f, 1920.0f);
    for (int f = 0; f < 240; ++f) {
        // The mouse wanders and clicks, a finger presses and lifts, the scripted source clicks.
        if (f % 3 == 0) Input::PointerEvents().Move(Pointer::kMouseId, {place(rng), place(rng) / 2});
        if (f % 17 == 0) Input::PointerEvents().Press(Pointer::kMouseId, {place(rng), 300.25f});
        if (f % 17 == 4) Input::PointerEvents().Release(Pointer::kMouseId, {place(rng), 300.25f});
        if (f == 60) Input::PointerEvents().Press(7, {10.5f, 20.125f});
        if (f == 61) Input::PointerEvents().Move(7, {place(rng), 1.0f / 3.0f});
        if (f == 90) Input::PointerEvents().Release(7, {11, 21});
        if (f == 120) {
            Input::Scripted().Click({960, 540});
            Input::Scripted().Click({100.75f, 1000});
        }
        if (f % 7 == 0) Input::Scripted().SetAxis("Horizontal", axis(rng));
        if (f % 11 == 0) Input::SetVirtualAxis("Vertical", f % 22 == 0 ? 0.0f : axis(rng));
        if (f % 5 == 0) Input::Scripted().Tap("Jump");
        if (f % 13 == 0) Key(SDL_SCANCODE_K, (f / 13) % 2 == 0);
        if (f == 100) Input::PressVirtualButton("Melee");
        if (f == 150) Input::ReleaseVirtualButton("Melee");
        Frame();
        live.push_back(Input::Current());
        livePointers.push_back(PointersText());
    }
    Input::StopRecording();
    Input::Reset();
    Input::Install();

    // Live input during the replay must not leak in.
    Key(SDL_SCANCODE_RIGHT, true);
    Input::Scripted().Press("Grenade");
    Input::Scripted().Click({5, 5});
    Input::PointerEvents().Press(3, {50, 50});
    ReplayHeader h = Input::StartReplay(path);
    ASSERT_TRUE(h.ok) << h.error;
    EXPECT_EQ(h.seed, 987654321ull);
    EXPECT_EQ(h.Arg("stage"), "1.1");
    EXPECT_EQ(h.Arg("difficulty"), "hard");
    EXPECT_EQ(h.Arg("note"), "two words\nand a line");
    EXPECT_EQ(h.frames, 240);
    ASSERT_NE(Input::ButtonId("Melee"), -1);  // names of the recording come back registered
    for (int f = 0; f < 240; ++f) {
        Frame();
        ASSERT_EQ(Input::Current(), live[f]) << "frame " << f;
        ASSERT_EQ(PointersText(), livePointers[f]) << "frame " << f;
    }
    EXPECT_TRUE(Input::ReplayFinished());
    Frame();
    EXPECT_EQ(H(), 0.0f);  // at rest after the end, still the only source
    EXPECT_FALSE(Input::GetButton("Grenade"));

    // Only changes are stored: far fewer lines than frames.
    std::string text = ReadFile(path);
    EXPECT_LT(std::count(text.begin(), text.end(), '\n'), 200);
    std::remove(path.c_str());
}

TEST_F(InputTest, DamagedRecordingsAreRefusedNamingFileAndLine) {
    const std::string head = "rushfire-input 1\nseed 4\naxes Horizontal Vertical\nbuttons Jump Fire\nframes\n";
    const std::string head2 = "rushfire-input 2\nseed 4\naxes Horizontal Vertical\nbuttons Jump Fire\nframes\n";
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // expected after "<path>:"
    };
    const Case cases[] = {
        {"newer version", "rushfire-input 3\nseed 4\n", "1: unsupported input recording version 3"},
        {"older version", "rushfire-input 0\nseed 4\n", "1: unsupported input recording version 0"},
        {"not a recording", "hello\n", "1: not an input recording"},
        {"empty", "", "0: empty file"},
        {"bad seed", "rushfire-input 1\nseed -3\n", "2: bad seed line"},
        {"seed beyond 64 bits", "rushfire-input 2\nseed 18446744073709551616\n", "2: bad seed line"},
        {"frames too early", "rushfire-input 1\nseed 4\nframes\n", "3: frames before the axes"},
        {"unknown axis", head + "0 Sideways=1\nend 1\n", "6: unknown axis in 'Sideways=1'"},
        {"unknown button", head + "0 +Duck\nend 1\n", "6: unknown button in '+Duck'"},
        {"value out of range", head + "0 Horizontal=3\nend 1\n", "6: bad axis value"},
        {"value not a number", head + "0 Horizontal=x\nend 1\n", "6: bad axis value"},
        {"frames out of order", head + "5 +Jump\n3 -Jump\nend 9\n", "7: frame 3 is not after frame 5"},
        {"end before last frame", head + "5 +Jump\nend 5\n", "7: bad end line"},
        {"text after end", head + "end 5\n0 +Jump\n", "7: text after the end line"},
        {"no frames line", "rushfire-input 1\nseed 4\naxes\nbuttons\n", "4: no frames line"},
        // Pointer events: version 2 only, a known kind, an id and a place.
        {"pointer event in version 1", head + "0 press@-1:5,5\nend 1\n", "6: bad change 'press@-1:5,5'"},
        {"unknown pointer event", head2 + "0 tap@-1:5,5\nend 1\n", "6: bad pointer event 'tap@-1:5,5'"},
        {"pointer event without a place", head2 + "0 press@-1\nend 1\n", "6: bad pointer event"},
        {"pointer id not a number", head2 + "0 press@m:5,5\nend 1\n", "6: bad pointer event"},
        {"pointer place not a number", head2 + "0 move@-1:5,y\nend 1\n", "6: bad pointer event"},
        {"pointer place far off", head2 + "0 move@-1:5,1e30\nend 1\n", "6: bad pointer event"},
        // Names a frame line could not tell apart from a change; the recorder never writes them.
        {"axis name with '='", "rushfire-input 1\nseed 4\naxes Hori=zontal\n", "3: bad input name 'Hori=zontal'"},
        {"button name starting with '+'", "rushfire-input 1\nseed 4\naxes\nbuttons +Jump\n",
         "4: bad input name '+Jump'"},
        {"axis name starting with '-'", "rushfire-input 1\nseed 4\naxes -Vertical\n", "3: bad input name '-Vertical'"},
    };
    const std::string path = TempPath("bad.txt");
    for (const Case& c : cases) {
        WriteFile(path, c.text);
        LogCapture log;
        ReplayHeader h = Input::StartReplay(path);
        EXPECT_FALSE(h.ok) << c.what;
        EXPECT_EQ(h.error.rfind(path + ":" + c.error, 0), 0u) << c.what << ": " << h.error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, path)) << c.what;
        EXPECT_FALSE(Input::IsReplaying()) << c.what;
    }
    std::remove(path.c_str());

    // The program's own replays take only the inputs it has, and name the line of one it has not.
    for (const auto& [text, error] : std::vector<std::pair<std::string, std::string>>{
             {"rushfire-input 1\nseed 4\naxes Horizontal Sideways\nbuttons Jump\nframes\nend 1\n",
              "3: unknown axis 'Sideways'"},
             {"rushfire-input 1\nseed 4\naxes Horizontal\nbuttons Jump Duck\nframes\nend 1\n",
              "4: unknown button 'Duck'"}}) {
        WriteFile(path, text);
        LogCapture log;
        ReplayHeader h = Input::StartReplay(path, /*knownNamesOnly=*/true);
        EXPECT_FALSE(h.ok) << text;
        EXPECT_EQ(h.error.rfind(path + ":" + error, 0), 0u) << h.error;
        EXPECT_FALSE(Input::IsReplaying());
        EXPECT_EQ(Input::ButtonId("Duck"), -1) << "nothing registered";
    }
    std::remove(path.c_str());

    LogCapture log;
    ReplayHeader missing = Input::StartReplay(TempPath("does_not_exist.txt"));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("does_not_exist.txt"), std::string::npos);
}

// The application paused and resumed between two frames (its window minimised and shown again)
// is kept with the frame after, and the replay pauses and resumes at the same place: after the
// frame before has ended, before the next one begins. Pausing stops time here, as the game's
// pause does: a pause played a step late would let one more frame's time pass.
TEST_F(InputTest, PausesReplayBetweenTheFramesTheyCameBetween) {
    static std::vector<std::string>* log = nullptr;
    std::vector<std::string> events;
    log = &events;
    static bool listening = false;
    if (!listening) {
        Application::AddPauseListener([](bool paused) {
            if (log == nullptr) return;
            log->push_back(paused ? "pause" : "resume");
            Time::SetTimeScale(paused ? 0.0f : 1.0f);
        });
        listening = true;
    }
    class FrameCounter : public EngineSystem {
    public:
        void FrameStart() override {
            if (log != nullptr) log->push_back(Time::deltaTime() > 0 ? "frame" : "frame, time stopped");
        }
    } counter;
    Runtime::AddSystem(&counter);

    const std::string path = TempPath("pauses.txt");
    ASSERT_TRUE(Input::StartRecording(path, 1));
    Frame(2);
    for (bool paused : {true, false}) {
        Application::SetPaused(paused);
        Input::NoteApplicationPause(paused);
    }
    Frame(2);
    Application::SetPaused(true);
    Input::NoteApplicationPause(true);
    Frame();
    Input::StopRecording();
    const std::vector<std::string> recorded = events;
    EXPECT_EQ(recorded, (std::vector<std::string>{"frame", "frame", "pause", "resume", "frame", "frame", "pause",
                                                  "frame, time stopped"}));

    events.clear();
    Time::SetTimeScale(1.0f);  // the replay starts as the recorded run did
    ASSERT_TRUE(Input::StartReplay(path).ok);
    Frame(5);
    EXPECT_EQ(events, recorded);
    Runtime::RemoveSystem(&counter);
    Time::SetTimeScale(1.0f);
    log = nullptr;
    std::remove(path.c_str());
}

TEST_F(InputTest, RecordingCutShortStillReplays) {
    InputReplayer r;
    LogCapture log;
    ReplayHeader h = r.Parse(
        "rushfire-input 1\nseed 9\naxes Horizontal\nbuttons Jump\nframes\n0 +Jump\n3 -Jump "
        "Horizontal=0.5\n",
        "cut.txt");
    ASSERT_TRUE(h.ok) << h.error;
    EXPECT_EQ(h.frames, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no end line"));
    InputFrame f;
    std::vector<bool> jump;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(r.Next(f));
        jump.push_back(f.Button(0));
    }
    EXPECT_EQ(jump, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(f.Axis(0), 0.5f);
    EXPECT_FALSE(r.Next(f));
}

TEST_F(InputTest, RecordingToAnUnwritablePathFails) {
    LogCapture log;
    EXPECT_FALSE(Input::StartRecording("/nonexistent-dir/x/rec.txt", 1));
    EXPECT_FALSE(Input::IsRecording());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent-dir/x/rec.txt"));
    Frame();  // and frames go on
}
