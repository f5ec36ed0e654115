#pragma once
// The rank shown by the menu header: its text and the filled width of its bar.
#include <string>

namespace game {

struct RankProgress {
    static constexpr float kBarMinWidth = 15.0f;
    static constexpr float kBarMaxWidth = 147.0f;

    // "RANK LEVEL: {0}".
    static std::string LevelText(int level);
    // exp / E x 147 within 15 .. 147, E the experience of the next rank; full at the last rank.
    static float BarWidth(int level, int exp);
};

}  // namespace game
