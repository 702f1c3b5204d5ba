#pragma once
#include "Engine/Core/Event.h"
#include "Infrastructure/StateMachines/IExitableState.h"
#include "Infrastructure/StateMachines/IPayloadState.h"
#include "Infrastructure/StateMachines/IState.h"
#include "Infrastructure/StateMachines/StateName.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Infrastructure {

// One registered state: its class, the name it declares (StateName.h) and the object.
struct StateEntry {
    std::type_index Type;
    std::string Name;
    std::unique_ptr<IExitableState> State;

    template <NamedState TState>
    static StateEntry Of(std::unique_ptr<IExitableState> state) {
        return StateEntry{typeid(TState), std::string(StateName<TState>()), std::move(state)};
    }
};

// A table of state objects keyed by class and by declared name, one current and one previous
// state (no stack). The machine owns its states. A class or name that is not in the table is
// logged and changes nothing.
class BaseStateMachine {
public:
    // Registration order is kept: the first entry is what SetStates returns.
    using StateTable = std::vector<StateEntry>;

    BaseStateMachine() = default;
    virtual ~BaseStateMachine();
    BaseStateMachine(const BaseStateMachine&) = delete;
    BaseStateMachine& operator=(const BaseStateMachine&) = delete;

    // Replaces the table and returns its first class (none for an empty table). A class or a name
    // listed twice keeps its first object.
    std::optional<std::type_index> SetStates(StateTable states);
    // Adds the entry unless its class or its name is already registered.
    void TryAddState(StateEntry entry);
    template <NamedState TState>
    void TryAddState(std::unique_ptr<IExitableState> state) {
        TryAddState(StateEntry::Of<TState>(std::move(state)));
    }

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

    // By declared name ("MainState"): as Enter(type) with the class registered under it.
    void Enter(std::string_view name);
    template <class TPayload>
    void Enter(std::string_view name, const TPayload& payload) {
        if (const std::optional<std::type_index> type = FindTypeByName(name)) Enter<TPayload>(*type, payload);
    }

    // The state registered under TState's declared name: TState itself, or a stand-in that declares
    // the same name (tests). The caller names a class, so a misspelt state does not compile.
    template <NamedState TState>
    void EnterNamed() {
        Enter(StateName<TState>());
    }
    template <NamedState TState, class TPayload>
    void EnterNamed(const TPayload& payload) {
        Enter<TPayload>(StateName<TState>(), payload);
    }

    // Enter(class of PreviousState()); nothing without a previous state.
    virtual void EnterPrevious();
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

    // The registered class that declares `name`; none (logged) when no state does.
    std::optional<std::type_index> FindTypeByName(std::string_view name) const;
    // Whether a state declaring `name` is registered (nothing is logged).
    bool HasState(std::string_view name) const;
    // Whether a state declaring TState's name is registered (nothing is logged).
    template <NamedState TState>
    bool HasState() const {
        return HasState(StateName<TState>());
    }
    // The declared name of a registered class or state object; empty for one not in the table.
    std::string_view NameOf(std::type_index type) const;
    std::string_view NameOf(const IExitableState* state) const;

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
    const StateEntry* FindEntry(std::type_index type) const;
    const StateEntry* FindEntry(std::string_view name) const;
    // A class or name already in the table is logged and refused.
    bool CanAdd(const StateEntry& entry, bool logRefusal) const;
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
