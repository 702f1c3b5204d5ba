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

    // One new object per class, keyed by its class, in the order given.
    template <class... TStates>
    BaseStateMachine::StateTable CreateTable() {
        BaseStateMachine::StateTable table;
        (table.emplace_back(typeid(TStates), Create<TStates>()), ...);
        return table;
    }

private:
    Engine::Container& _instantiator;
};

}  // namespace Infrastructure
