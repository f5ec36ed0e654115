/*
 * Turns a run's plan into the named texts of a recording's header, and reads them back over a
 * plan. Arguments writes only the keys that matter to the mode, while Read takes whichever known
 * keys are present and stops at the first bad value. The two must agree on key names and
 * spellings, so a change to one needs the same change in the other.
 */
#include "app/RunPlan.h"

#include <cerrno>
#include <cstdlib>

namespace app {
namespace {

// Accepts a text only if all of it is one number that fits: "12x" fails because parsing stops at
// the x. Empty text is refused first, since strtoll would stop at its end and look successful.
// `out` is left alone on failure.
bool ReadInteger(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    // strtoll sets errno when a number is out of range but does not clear it on success, so an
    // older error would look like a new one.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    out = v;
    return true;
}

}  // namespace

const char* RunPlan::ModeText(Mode mode) {
    switch (mode) {
        case Mode::Menu:
            return "menu";
        case Mode::Title:
            return "title";
        case Mode::Demo:
            return "demo";
        case Mode::Survival:
            return "survival";
        // Stands for Stage. A new mode needs its own case here and its name in Read, or it is
        // recorded as a stage.
        default:
            return "stage";
    }
}

engine::RunArguments RunPlan::Arguments(const std::string& contentVersion) const {
    engine::RunArguments args{{"mode", ModeText(mode)}};
    if (mode == Mode::Stage) {
        args.emplace_back("stage", stage);
        args.emplace_back("difficulty", difficulty);
        args.emplace_back("bot", bot ? "true" : "false");
    }
    if (mode == Mode::Survival) {
        args.emplace_back("arena", std::to_string(arena));
        args.emplace_back("tournament", tournament ? "true" : "false");
        args.emplace_back("bot", bot ? "true" : "false");
    }
    if (mode == Mode::Menu) args.emplace_back("stages", std::to_string(stages));
    // A stage played by hand leaves this key out, and so does survival even with the bot.
    if (mode == Mode::Menu || (mode == Mode::Stage && bot)) args.emplace_back("spending", spending ? "true" : "false");
    if (mode == Mode::Demo) args.emplace_back("demo", demo);
    args.emplace_back("frames", std::to_string(frames));
    // Read does not look at this key, and the seed is not among these arguments: Read takes it
    // from the header's own field.
    args.emplace_back("content", contentVersion);
    return args;
}

// Values are stored as they are checked, so after a false answer the plan may be partly changed
// and must not be run.
bool RunPlan::Read(const engine::ReplayHeader& header, const std::string& file, std::string& why) {
    auto bad = [&](const char* key, const std::string& value, const char* expected) {
        why = "the recording '" + file + "' has " + key + " '" + value + "' (" + expected + ")";
        return false;
    };
    seed = header.seed;
    if (header.HasArg("mode")) {
        const std::string m = header.Arg("mode");
        if (m == "stage")
            mode = Mode::Stage;
        else if (m == "menu")
            mode = Mode::Menu;
        else if (m == "title")
            mode = Mode::Title;
        else if (m == "demo")
            mode = Mode::Demo;
        else if (m == "survival")
            mode = Mode::Survival;
        else
            return bad("mode", m, "stage, menu, title, demo or survival");
    }
    if (header.HasArg("stage")) stage = header.Arg("stage");
    if (header.HasArg("difficulty")) {
        difficulty = header.Arg("difficulty");
        if (difficulty != "normal" && difficulty != "hard" && difficulty != "crazy")
            return bad("difficulty", difficulty, "normal, hard or crazy");
    }
    if (header.HasArg("bot")) {
        const std::string b = header.Arg("bot");
        if (b != "true" && b != "false") return bad("bot", b, "true or false");
        bot = b == "true";
    }
    if (header.HasArg("spending")) {
        const std::string b = header.Arg("spending");
        if (b != "true" && b != "false") return bad("spending", b, "true or false");
        spending = b == "true";
    }
    if (header.HasArg("stages")) {
        int64_t n = 0;
        // The upper bound also keeps the cast to int below from losing anything.
        if (!ReadInteger(header.Arg("stages"), n) || n < 1 || n > 1000)
            return bad("stages", header.Arg("stages"), "a number from 1 to 1000");
        stages = static_cast<int>(n);
    }
    if (header.HasArg("demo")) demo = header.Arg("demo");
    if (header.HasArg("arena")) {
        int64_t n = 0;
        if (!ReadInteger(header.Arg("arena"), n) || n < 0 || n > 1000)
            return bad("arena", header.Arg("arena"), "an arena's number, or 0 for one at random");
        arena = static_cast<int>(n);
    }
    if (header.HasArg("tournament")) {
        const std::string b = header.Arg("tournament");
        if (b != "true" && b != "false") return bad("tournament", b, "true or false");
        tournament = b == "true";
    }
    if (header.HasArg("frames")) {
        int64_t n = 0;
        // Here 0 is a real limit and -1 the only negative value let through; -2 is refused.
        if (!ReadInteger(header.Arg("frames"), n) || n < -1)
            return bad("frames", header.Arg("frames"), "a number of 0 or more, or -1 for the run's own limit");
        frames = n;
    }
    return true;
}

}  // namespace app
