#pragma once
// The life of a run from scene start to leaving the scene, with the moves allowed between its
// states. Ended and Leaving are entered once: a second finish or end of the same run is refused.
#include <string_view>

namespace game {

enum class RunState { Preparing, Entering, Playing, Down, Reviving, Finishing, Ended, Leaving };

std::string_view RunStateName(RunState state);

class RunStateMachine {
public:
    RunState state() const { return state_; }
    static bool IsAllowed(RunState from, RunState to);
    // Moves when allowed; a refused move changes nothing and answers false.
    bool Enter(RunState to);
    void Reset() { state_ = RunState::Preparing; }

private:
    RunState state_ = RunState::Preparing;
};

}  // namespace game
