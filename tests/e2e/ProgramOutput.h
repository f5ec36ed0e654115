#pragma once
// Running the game binary headless as CI would and reading what it left: the exit status, the
// JSON result line of its standard output, and its standard error.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

// What a run of the program left in a file, read whole; the file is removed.
inline std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::remove(path.c_str());
    return ss.str();
}

struct ProgramRun {
    int exitCode = -1;
    std::string line;   // the result line
    std::string spent;  // the built-in player's spending after a --stage run: {"bought":[...],...}
    std::string err;
};

// `rushfire --headless ARGS --profile-dir PROFILE` with no display and no sound device, bounded
// to five minutes; `tag` names its output files in the temporary folder.
inline ProgramRun RunProgram(const std::string& args, const std::string& profileDir, const std::string& tag) {
    const char* dir = std::getenv("TMPDIR");
    const std::string base = std::string(dir ? dir : "/tmp") + "/rushfire-" + tag + "-" + std::to_string(getpid());
    const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 300 '") +
                            RUSHFIRE_BINARY + "' --assets '" + RUSHFIRE_SOURCE_DIR + "/assets' --headless " + args +
                            " --profile-dir '" + profileDir + "' >'" + base + ".out' 2>'" + base + ".err'";
    const int status = std::system(cmd.c_str());
    ProgramRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string out = Slurp(base + ".out");
    r.err = Slurp(base + ".err");
    const size_t at = out.find("{\"result\"");
    if (at != std::string::npos) r.line = out.substr(at, out.find('\n', at) - at);
    const size_t spentAt = out.find("{\"bought\"");
    if (spentAt != std::string::npos) r.spent = out.substr(spentAt, out.find('\n', spentAt) - spentAt);
    return r;
}

}  // namespace e2e
