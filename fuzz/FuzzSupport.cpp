/*
 * Gives the fuzz targets their one-time start-up, JSON parsing, a scratch folder and a reporting
 * abort. ScratchFolder and Broken share one static Scratch, whose destructor removes the folder on
 * a normal exit.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace fuzz {

namespace {

struct Scratch {
    std::filesystem::path path;
    ~Scratch() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

}  // namespace

void Start() {
    static bool started = false;
    if (started) return;
    started = true;
    const char* log = std::getenv("RUSHFIRE_FUZZ_LOG");
    // Just the exact text "1" keeps the log; "0" or "true" silences it like an unset variable.
    if (log == nullptr || std::string_view(log) != "1") engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Resources::SetRoot(RUSHFIRE_FUZZ_ASSETS);
}

std::shared_ptr<const engine::Json> ParseJson(std::string_view text) {
    engine::JsonError error;
    return engine::Resources::ParseJson(text, "fuzz input", &error);
}

const std::filesystem::path& ScratchFolder() {
    Scratch& s = TheScratch();
    if (s.path.empty()) {
        std::filesystem::path base = std::filesystem::temp_directory_path() / "rushfire-fuzz-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs a writable string. The path is stored
        // after it succeeds, so Broken, when called from here, finds no folder to remove.
        std::string pattern = base.string();
        if (mkdtemp(pattern.data()) == nullptr) Broken("no scratch folder under the temporary folder");
        s.path = pattern;
    }
    return s.path;
}

void Broken(std::string_view what, std::string_view expected, std::string_view actual) {
    // The views need not end in a null character, so each is printed with its length.
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!expected.empty() || !actual.empty()) {
        std::fprintf(stderr, "  expected: %.*s\n", static_cast<int>(expected.size()), expected.data());
        std::fprintf(stderr, "  actual:   %.*s\n", static_cast<int>(actual.size()), actual.data());
    }
    std::error_code ignored;
    // abort runs no static destructors, so the folder has to be removed here.
    if (!TheScratch().path.empty()) std::filesystem::remove_all(TheScratch().path, ignored);
    std::abort();
}

}  // namespace fuzz
