/*
 * Guards a run's state: Enter asks IsAllowed about the current state and the wanted one, and
 * changes state only on a yes. No state may be entered from itself, so a repeated request is
 * refused.
 */
#include "gameplay/RunState.h"

namespace game {

std::string_view RunStateName(RunState s) {
    switch (s) {
        case RunState::Preparing:
            return "Preparing";
        case RunState::Entering:
            return "Entering";
        case RunState::Playing:
            return "Playing";
        case RunState::Down:
            return "Down";
        case RunState::Reviving:
            return "Reviving";
        case RunState::Finishing:
            return "Finishing";
        case RunState::Ended:
            return "Ended";
        case RunState::Leaving:
            return "Leaving";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "?";
}

bool RunStateMachine::IsAllowed(RunState from, RunState to) {
    using S = RunState;
    // Tested before the switch, so Ended can still move to Leaving although its case below allows
    // nothing.
    if (to == S::Leaving) return from != S::Leaving;  // menu or retry from any screen, once
    switch (from) {
        case S::Preparing:
            return to == S::Entering;
        case S::Entering:
            return to == S::Playing || to == S::Down;
        case S::Playing:
            return to == S::Down || to == S::Finishing || to == S::Ended;
        case S::Down:
            return to == S::Reviving || to == S::Ended;
        // Down is allowed again here, so a revive can be cut short without reaching Playing.
        case S::Reviving:
            return to == S::Playing || to == S::Down;
        case S::Finishing:
            return to == S::Ended;
        case S::Ended:
        case S::Leaving:
            return false;
    }
    return false;
}

bool RunStateMachine::Enter(RunState to) {
    if (!IsAllowed(state_, to)) return false;
    state_ = to;
    return true;
}

}  // namespace game
