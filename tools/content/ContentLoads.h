#pragma once
// The second half of the content check: everything the game loads beyond its tables, loaded
// by the game's own loaders: config.json, every screen, skeleton and template, every sound the
// program and the templates name, and every stage (its map file, its enemy data, then the stage
// built as a run builds it). Each fault is one line "<file>: <JSON pointer>: <message>", or the
// line the game logs for it.
#include <string>
#include <vector>

namespace game {

class ContentLoads {
public:
    // Sets the engine up as the program does without a window (once per process), then checks
    // the content under engine::Resources::Root(). The static data must load first: stages are
    // built from it.
    static std::vector<std::string> Run();
};

}  // namespace game
