#include "Infrastructure/StateMachines/BaseStateMachine.h"

#include "Engine/Container/TypeName.h"
#include "Engine/Core/Log.h"

#include <algorithm>

namespace Infrastructure {

BaseStateMachine::~BaseStateMachine() = default;

std::optional<std::type_index> BaseStateMachine::SetStates(StateTable states) {
    // The old objects may still be current or previous: keep those alive, free the rest.
    for (auto& [type, state] : _states) {
        if (state && (state.get() == _currentState || state.get() == _previousState)) _retired.push_back(std::move(state));
    }
    _states.clear();
    for (auto& [type, state] : states) {
        if (std::any_of(_states.begin(), _states.end(), [&, &type = type](const auto& entry) { return entry.first == type; })) {
            Engine::Log::Error("State {0} is listed twice in {1}; the first one is kept", Engine::TypeName(type),
                               Engine::TypeName(typeid(*this)));
            continue;
        }
        _states.emplace_back(type, std::move(state));
    }
    if (_states.empty()) return std::nullopt;
    return _states.front().first;
}

void BaseStateMachine::TryAddState(std::type_index type, std::unique_ptr<IExitableState> state) {
    const bool known = std::any_of(_states.begin(), _states.end(), [&](const auto& entry) { return entry.first == type; });
    if (!known) _states.emplace_back(type, std::move(state));
}

void BaseStateMachine::Enter(std::type_index type) {
    IExitableState* registered = nullptr;
    if (!Lookup(type, registered) || IsIgnoredReEntry(type)) return;
    Exit(type);
    IState* state = dynamic_cast<IState*>(registered);
    Become(state);
    if (state) state->Enter();
}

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

std::optional<std::type_index> BaseStateMachine::FindTypeByName(std::string_view simpleName) const {
    for (const auto& [type, state] : _states) {
        if (Engine::SimpleTypeName(type) == simpleName) return type;
    }
    return std::nullopt;
}

bool BaseStateMachine::Lookup(std::type_index type, IExitableState*& state) const {
    const auto found = std::find_if(_states.begin(), _states.end(), [&](const auto& entry) { return entry.first == type; });
    if (found == _states.end()) {
        Engine::Log::Error("State {0} is not registered in {1}", Engine::TypeName(type), Engine::TypeName(typeid(*this)));
        return false;
    }
    state = found->second.get();
    return true;
}

bool BaseStateMachine::IsCurrentClass(std::type_index type) const {
    return _currentState && std::type_index(typeid(*_currentState)) == type;
}

void BaseStateMachine::Become(IExitableState* state) {
    if (_currentState) _previousState = _currentState;
    _currentState = state;
    OnChange.Raise(state);
}

void BaseStateMachine::LogPayloadMismatch(std::type_index type, std::type_index payload) const {
    Engine::Log::Error("State {0} does not take a payload of type {1}", Engine::TypeName(type), Engine::TypeName(payload));
}

}  // namespace Infrastructure
