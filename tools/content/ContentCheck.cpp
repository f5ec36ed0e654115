// rushfire-content-check [ASSETS_DIR]: prints one line per fault; exit 0 when all is sound.
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tools/content/ContentChecker.h"

int main(int argc, char** argv) {
    if (argc > 1) engine::Resources::SetRoot(argv[1]);
    // Faults are printed once below; the log would repeat them.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    auto faults = game::ContentChecker().Run();
    for (const auto& line : faults) std::printf("%s\n", line.c_str());
    if (faults.empty()) std::printf("content sound: %s\n", engine::Resources::Root().string().c_str());
    return faults.empty() ? 0 : 1;
}
