#pragma once
// Watches the keyboard for the next key the player presses, by SDL's key names ("J", "Space",
// "Left Ctrl"). Keys already held when the watch begins (the Enter that chose the slot) count
// only once they have been let go and pressed again.
#include <optional>
#include <string>
#include <vector>

namespace game {

class KeyCapture {
public:
    void Begin();
    // The name of a key that went down since the last call, once; none otherwise.
    std::optional<std::string> Poll();

private:
    std::vector<unsigned char> held_;
};

}  // namespace game
