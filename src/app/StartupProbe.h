#pragma once
// `--until-scene NAME`: the program stops (status 0) once the first frame of the scene NAME has
// run, so a start-up can be timed to the first frame of a given screen (the title's "Menu").
#include <string>

namespace engine {
class CommandLine;
}

namespace app {

class StartupProbe {
public:
    // Declares --until-scene on the program's command line.
    static void Define(engine::CommandLine& cl);
    // Watches for the scene named by --until-scene, when it was given. Call once the engine is up
    // and before the first scene is loaded. A name that no scene has when the first frame starts
    // stops the run with status 2 and says so.
    static void Arm(const engine::CommandLine& cl);
    // The same, for a scene named directly (tests).
    static void StopAfterFirstFrameOf(std::string scene);
};

}  // namespace app
