#pragma once
#include "Engine/Core/Event.h"
#include "Infrastructure/StateMachines/IExitableState.h"
#include "Infrastructure/StateMachines/IPayloadState.h"
#include "Infrastructure/StateMachines/IState.h"

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Infrastructure {

// A table of state objects keyed by class, one current and one previous state (no stack).
// The machine owns its states. A class that is not in the table is logged and changes nothing.
class BaseStateMachine {
public:
    // Registration order is kept: the first entry is what SetStates returns.
    using StateTable = std::vector<std::pair<std::type_index, std::unique_ptr<IExitableState>>>;

    BaseStateMachine() = default;
    virtual ~BaseStateMachine();
    BaseStateMachine(const BaseStateMachine&) = delete;
    BaseStateMachine& operator=(const BaseStateMachine&) = delete;

    // Replaces the table and returns its first class (none for an empty table). A class listed
    // twice keeps its first object.
    std::optional<std::type_index> SetStates(StateTable states);
    // Adds the pair unless the class is already registered.
    void TryAddState(std::type_index type, std::unique_ptr<IExitableState> state);

    template <class TState>
    void Enter() {
        static_assert(std::is_base_of_v<IState, TState>, "Enter<TState>() needs a state that implements IState");
        const std::type_index target = typeid(TState);
        IExitableState* registered = nullptr;
        if (!Lookup(target, registered) || IsIgnoredReEntry(target)) return;
        Exit(target);
        TState* state = dynamic_cast<TState*>(registered);
        Become(state);
        if (state) static_cast<IState&>(*state).Enter();
    }

    // Class payloads are passed by const reference (see PayloadParam); give TPayload explicitly
    // when the argument only converts to it, e.g. Enter<TurnState, std::function<void()>>(lambda).
    template <class TState, class TPayload>
    void Enter(const TPayload& payload) {
        static_assert(std::is_base_of_v<IPayloadState<TPayload>, TState>,
                      "Enter<TState, TPayload>(payload) needs a state that implements IPayloadState<TPayload>");
        const std::type_index target = typeid(TState);
        IExitableState* registered = nullptr;
        if (!Lookup(target, registered) || IsIgnoredReEntry(target)) return;
        Exit(target);
        TState* state = dynamic_cast<TState*>(registered);
        Become(state);
        if (state) static_cast<IPayloadState<TPayload>&>(*state).Enter(payload);
    }

    // Without payload: a payload-only state is not an IState, so the machine is left empty.
    void Enter(std::type_index type);

    // With payload by class: enters only when `type` is not the current class, whatever
    // CanReEnterCurrentState says. A state without IPayloadState<TPayload> leaves the machine empty.
    template <class TPayload>
    void Enter(std::type_index type, const TPayload& payload) {
        IExitableState* registered = nullptr;
        if (!Lookup(type, registered) || IsCurrentClass(type)) return;
        Exit(type);
        auto* state = dynamic_cast<IPayloadState<TPayload>*>(registered);
        if (!state && registered) LogPayloadMismatch(type, typeid(TPayload));
        Become(state);
        if (state) state->Enter(payload);
    }

    // Enter(class of PreviousState()); nothing without a previous state.
    void EnterPrevious();
    // Exits the current state and leaves none: no ExitHook, no OnChange, PreviousState kept.
    void Reset();
    // The exit step of a change towards `nextState`: ExitHook, then the current state's Exit().
    void Exit(std::type_index nextState);

    template <class TState>
    TState* GetState() const {
        IExitableState* registered = nullptr;
        return Lookup(typeid(TState), registered) ? dynamic_cast<TState*>(registered) : nullptr;
    }
    // The state as IState: null for a payload-only state.
    IState* GetState(std::type_index type) const;

    // The registered class whose simple name (no namespaces) is `simpleName`, in table order.
    std::optional<std::type_index> FindTypeByName(std::string_view simpleName) const;

    IExitableState* CurrentState() const { return _currentState; }
    IExitableState* PreviousState() const { return _previousState; }

    // The new current state, null when there is none.
    Engine::EventSource<IExitableState*> OnChange;

    virtual bool CanReEnterCurrentState() const { return false; }

protected:
    // Called before every change with the class being entered.
    virtual void ExitHook(std::type_index nextState) {}

private:
    // Finds the object registered under `type`; logs and returns false when there is none.
    bool Lookup(std::type_index type, IExitableState*& state) const;
    bool IsCurrentClass(std::type_index type) const;
    bool IsIgnoredReEntry(std::type_index type) const { return !CanReEnterCurrentState() && IsCurrentClass(type); }
    void Become(IExitableState* state);
    void LogPayloadMismatch(std::type_index type, std::type_index payload) const;

    StateTable _states;
    // States of a replaced table that are still current or previous stay alive here.
    std::vector<std::unique_ptr<IExitableState>> _retired;
    IExitableState* _currentState = nullptr;
    IExitableState* _previousState = nullptr;
};

}  // namespace Infrastructure
