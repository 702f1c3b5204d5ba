#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/StateMachines/BaseStateMachine.h"
#include "Infrastructure/StateMachines/IExitableState.h"

#include <memory>
#include <type_traits>

namespace Infrastructure {

// Builds state objects through the container: constructor dependencies (Engine::Deps) and
// Construct are injected. Each call makes a new object; the machine that receives it owns it.
class StateFactory {
public:
    explicit StateFactory(Engine::Container& instantiator) : _instantiator(instantiator) {}

    template <class TState>
    std::unique_ptr<IExitableState> Create() {
        static_assert(std::is_base_of_v<IExitableState, TState>, "a state must implement IExitableState");
        return _instantiator.Instantiate<TState>();
    }

    // A new object registered under its class and its declared name.
    template <NamedState TState>
    StateEntry CreateEntry() {
        return StateEntry::Of<TState>(Create<TState>());
    }

    // One new object per class, in the order given.
    template <NamedState... TStates>
    BaseStateMachine::StateTable CreateTable() {
        BaseStateMachine::StateTable table;
        (table.push_back(CreateEntry<TStates>()), ...);
        return table;
    }

private:
    Engine::Container& _instantiator;
};

}  // namespace Infrastructure
