#pragma once
// The soldier is immortal while any reason for it holds: the blink after a revive, a skill's
// shield, the won stage. Each reason comes and goes on its own, so the end of the revive blink
// does not end the immortality of a won stage.
#include <cstdint>

namespace game {

enum class ImmortalSource : uint8_t { Revive = 0, Shield = 1, StageWon = 2, Skill = 3 };

class ImmortalSources {
public:
    // A source may be held more than once (two shields); each Release drops one hold.
    void Hold(ImmortalSource source);
    void Release(ImmortalSource source);
    void ReleaseAll(ImmortalSource source);
    void Clear();
    bool Holds(ImmortalSource source) const;
    bool Any() const;

private:
    static constexpr int kSources = 4;
    uint16_t counts_[kSources] = {};
};

}  // namespace game
