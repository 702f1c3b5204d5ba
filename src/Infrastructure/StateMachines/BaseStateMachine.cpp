/*
 * Switches between registered state objects in a fixed order: look the target up, exit the current
 * state, make the target current, raise OnChange, then enter it. Refusals come before the exit
 * step, so an unknown class or an ignored re-entry leaves the machine as it was. Current and
 * previous are raw pointers to objects owned by _states or _retired, so an object still pointed at
 * must stay in one of them. Entering by name and EnterPrevious both end in Enter by class.
 */
#include "Infrastructure/StateMachines/BaseStateMachine.h"

#include "Engine/Container/TypeName.h"
#include "Engine/Core/Log.h"

#include <algorithm>

namespace Infrastructure {

BaseStateMachine::~BaseStateMachine() = default;

std::optional<std::type_index> BaseStateMachine::SetStates(StateTable states) {
    // The old objects may still be current or previous: keep those alive, free the rest.
    for (StateEntry& entry : _states) {
        // Neither pointer is reset here, so the machine stays in an object of the old table until
        // the next change.
        if (entry.State && (entry.State.get() == _currentState || entry.State.get() == _previousState))
            _retired.push_back(std::move(entry.State));
    }
    _states.clear();
    for (StateEntry& entry : states) {
        if (CanAdd(entry, true)) _states.push_back(std::move(entry));
    }
    // Given classes A, B, A, the second A is refused and A is returned. Nothing is entered here.
    if (_states.empty()) return std::nullopt;
    return _states.front().Type;
}

void BaseStateMachine::TryAddState(StateEntry entry) {
    if (CanAdd(entry, false)) _states.push_back(std::move(entry));
}

bool BaseStateMachine::CanAdd(const StateEntry& entry, bool logRefusal) const {
    // The class is checked first, so a repeated class is not also reported as a name clash.
    // TryAddState keeps this case silent, while a refused name is logged either way.
    if (FindEntry(entry.Type)) {
        if (logRefusal)
            Engine::Log::Error("State {0} is listed twice in {1}; the first one is kept", entry.Name, Engine::TypeName(typeid(*this)));
        return false;
    }
    if (entry.Name.empty() || FindEntry(std::string_view(entry.Name))) {
        // A derived state that forgot its own Name would shadow its base's: refuse it loudly.
        Engine::Log::Error("State name \"{0}\" of {1} is empty or already taken in {2}; the state is not registered", entry.Name,
                           Engine::TypeName(entry.Type), Engine::TypeName(typeid(*this)));
        return false;
    }
    return true;
}

void BaseStateMachine::Enter(std::string_view name) {
    if (const std::optional<std::type_index> type = FindTypeByName(name)) Enter(*type);
}

void BaseStateMachine::Enter(std::type_index type) {
    IExitableState* registered = nullptr;
    if (!Lookup(type, registered) || IsIgnoredReEntry(type)) return;
    Exit(type);
    IState* state = dynamic_cast<IState*>(registered);
    // For a payload-only state the cast gives null: the old state has already exited, and OnChange
    // is raised with null.
    Become(state);
    if (state) state->Enter();
}

// Swaps the two states: after A then B this enters A and makes B previous, so a second call
// returns to B. The class is looked up afresh, so after SetStates the new table's object is
// entered, not the retired one.
void BaseStateMachine::EnterPrevious() {
    if (!_previousState) return;
    Enter(std::type_index(typeid(*_previousState)));
}

void BaseStateMachine::Reset() {
    if (!_currentState) return;
    _currentState->Exit();
    _currentState = nullptr;
}

void BaseStateMachine::Exit(std::type_index nextState) {
    ExitHook(nextState);
    // The current state stays current while it exits.
    if (_currentState) _currentState->Exit();
}

IState* BaseStateMachine::GetState(std::type_index type) const {
    IExitableState* registered = nullptr;
    return Lookup(type, registered) ? dynamic_cast<IState*>(registered) : nullptr;
}

std::optional<std::type_index> BaseStateMachine::FindTypeByName(std::string_view name) const {
    if (const StateEntry* entry = FindEntry(name)) return entry->Type;
    Engine::Log::Error("No state named \"{0}\" is registered in {1}", name, Engine::TypeName(typeid(*this)));
    return std::nullopt;
}

bool BaseStateMachine::HasState(std::string_view name) const { return FindEntry(name) != nullptr; }

std::string_view BaseStateMachine::NameOf(std::type_index type) const {
    const StateEntry* entry = FindEntry(type);
    return entry ? std::string_view(entry->Name) : std::string_view();
}

std::string_view BaseStateMachine::NameOf(const IExitableState* state) const {
    if (!state) return {};
    for (const StateEntry& entry : _states)
        if (entry.State.get() == state) return entry.Name;
    // A state of a replaced table that is still current or previous.
    return NameOf(std::type_index(typeid(*state)));
}

// The result points into _states and holds only until the table changes.
const StateEntry* BaseStateMachine::FindEntry(std::type_index type) const {
    const auto found = std::find_if(_states.begin(), _states.end(), [&](const StateEntry& entry) { return entry.Type == type; });
    return found == _states.end() ? nullptr : &*found;
}

const StateEntry* BaseStateMachine::FindEntry(std::string_view name) const {
    if (name.empty()) return nullptr;
    const auto found = std::find_if(_states.begin(), _states.end(), [&](const StateEntry& entry) { return entry.Name == name; });
    return found == _states.end() ? nullptr : &*found;
}

bool BaseStateMachine::Lookup(std::type_index type, IExitableState*& state) const {
    const StateEntry* entry = FindEntry(type);
    if (!entry) {
        Engine::Log::Error("State {0} is not registered in {1}", Engine::TypeName(type), Engine::TypeName(typeid(*this)));
        return false;
    }
    state = entry->State.get();
    return true;
}

bool BaseStateMachine::IsCurrentClass(std::type_index type) const {
    return _currentState && std::type_index(typeid(*_currentState)) == type;
}

// With no current state the old previous one is kept: A, B, Reset, C leaves A as previous. Both
// pointers are set before OnChange, so listeners see the new state, but its Enter has not run yet.
void BaseStateMachine::Become(IExitableState* state) {
    if (_currentState) _previousState = _currentState;
    _currentState = state;
    OnChange.Raise(state);
}

void BaseStateMachine::LogPayloadMismatch(std::type_index type, std::type_index payload) const {
    Engine::Log::Error("State {0} does not take a payload of type {1}", Engine::TypeName(type), Engine::TypeName(payload));
}

}  // namespace Infrastructure
