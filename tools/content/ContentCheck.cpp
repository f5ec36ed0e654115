// rushfire-content-check: loads every content file the game can load, with the game's own
// loaders, and prints one line per fault ("<file>: <JSON pointer>: <message>"); exit 0 when all is
// sound, 1 on a fault, 2 on a bad command line.
//     rushfire-content-check [--assets DIR]     (or the folder alone: rushfire-content-check DIR)
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tools/content/ContentChecker.h"

int main(int argc, char** argv) {
    engine::CommandLine cl;
    cl.Define("help", engine::CommandLine::Kind::Switch, "", "show this help and exit");
    cl.Define("assets", engine::CommandLine::Kind::Text, "DIR", "folder of the game's content (default ./assets)");
    std::vector<std::string> args(argv + 1, argv + argc);
    // The older form names the folder alone.
    if (args.size() == 1 && !args[0].empty() && args[0][0] != '-') args = {"--assets", args[0]};
    std::string error;
    if (!cl.Parse(args, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), cl.Usage("rushfire-content-check").c_str());
        return 2;
    }
    if (cl.Has("help")) {
        std::printf("Checks every content file the game loads; one line per fault.\n%s",
                    cl.Usage("rushfire-content-check").c_str());
        return 0;
    }
    if (cl.Has("assets")) engine::Resources::SetRoot(cl.Text("assets"));
    // Faults are printed once below; the log would repeat them.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    auto faults = game::ContentChecker().Run();
    for (const auto& line : faults) std::printf("%s\n", line.c_str());
    if (faults.empty()) std::printf("content sound: %s\n", engine::Resources::Root().string().c_str());
    return faults.empty() ? 0 : 1;
}
