/*
 * Logs every state change and keeps the return path in step with it. The constructor's OnChange
 * listener hands each new state to Track, which compares it with the last one seen and edits the
 * path. EnterPrevious takes its target off the path before entering it, and raises a flag so that
 * Track does not record the state being left.
 */
#include "Infrastructure/StateMachines/GlobalStateMachine.h"

#include "Engine/Container/TypeName.h"
#include "Engine/Core/Log.h"

#include <algorithm>

namespace Infrastructure {

GlobalStateMachine::GlobalStateMachine() {
    OnChange.Add([this](IExitableState* state) {
        if (state) {
            const std::string_view name = NameOf(state);
            Engine::Log::Info("[GlobalStateMachine] Entered {0}",
                              name.empty() ? Engine::SimpleTypeName(typeid(*state)) : std::string(name));
        } else {
            Engine::Log::Info("[GlobalStateMachine] Entered no state");
        }
        Track(state);
    });
}

void GlobalStateMachine::Track(IExitableState* state) {
    IExitableState* left = _lastState;
    _lastState = state;
    if (_returning) {
        // Only the change EnterPrevious asked for; a change made inside its Enter is tracked as usual.
        _returning = false;
        return;
    }
    if (state) {
        const std::type_index type = typeid(*state);
        if (std::find(_roots.begin(), _roots.end(), type) != _roots.end()) {
            _returnPath.clear();
            return;
        }
        const auto found = std::find(_returnPath.begin(), _returnPath.end(), type);
        if (found != _returnPath.end()) {
            // With the path A, B and C current, entering B leaves only A: B goes too, since it is
            // now the current state.
            _returnPath.erase(found, _returnPath.end());
            return;
        }
    }
    // On the first change nothing was left, so nothing is recorded.
    if (left && left != state && dynamic_cast<IState*>(left)) _returnPath.push_back(typeid(*left));
}

void GlobalStateMachine::EnterPrevious() {
    if (_returnPath.empty()) return;
    const std::type_index target = _returnPath.back();
    _returnPath.pop_back();
    _returning = true;
    Enter(target);
    // If Enter brought no change, Track has not lowered the flag, and the next ordinary change
    // would go unrecorded.
    _returning = false;
}

}  // namespace Infrastructure
