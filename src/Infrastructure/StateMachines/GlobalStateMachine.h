#pragma once
#include "Infrastructure/StateMachines/BaseStateMachine.h"

#include <typeindex>
#include <vector>

namespace Infrastructure {

// The application's flow. Entering the current state again is ignored. Every change is logged
// ("[GlobalStateMachine] Entered MainState"), so a run can be followed from its log.
//
// Going back follows a return path rather than the single previous state, so a popup opened over
// another one and closed returns to where the player came from (the leaderboard, the name screen,
// back to the main menu; never back and forth between two popups):
// - entering a root state (the main menu) empties the path;
// - entering a state that is on the path cuts the path back to below it;
// - entering any other state puts the state left on the path (a state that only takes a payload
//   is left off: it cannot be entered again without one);
// - EnterPrevious takes the last state off the path and enters it; with an empty path it does
//   nothing.
class GlobalStateMachine : public BaseStateMachine {
public:
    GlobalStateMachine();

    void EnterPrevious() override;
    // The states that start a new path (the main menu): nothing lies behind them.
    void SetReturnRoots(std::vector<std::type_index> roots) { _roots = std::move(roots); }
    // Oldest first; the top is where EnterPrevious goes.
    const std::vector<std::type_index>& ReturnPath() const { return _returnPath; }

private:
    void Track(IExitableState* state);

    std::vector<std::type_index> _returnPath;
    std::vector<std::type_index> _roots;
    IExitableState* _lastState = nullptr;
    bool _returning = false;
};

}  // namespace Infrastructure
