#pragma once
// Checks the game's content under an assets folder: the tables and statistics with the
// references between them, then everything else the game loads (ContentLoads). Every fault is
// one line "<file>: <JSON pointer>: <message>".
#include <string>
#include <vector>

namespace game {

class ContentChecker {
public:
    // Runs every check against the current assets folder (engine::Resources::Root()).
    std::vector<std::string> Run();
};

}  // namespace game
