#pragma once
#include "Infrastructure/StateMachines/BaseStateMachine.h"
#include "Infrastructure/StateMachines/StateButtons/StateAssetMapper.h"
#include "Infrastructure/StateMachines/StateFactory.h"

#include <typeindex>
#include <vector>

namespace Infrastructure {

// A machine's states, listed once in registration order: the table is made from it, and the state
// buttons check their targets against it before the table exists.
template <NamedState... T>
struct StateList {
    static std::vector<std::type_index> Types() { return {typeid(T)...}; }
    static BaseStateMachine::StateTable Create(StateFactory& factory) { return factory.CreateTable<T...>(); }
    static std::vector<StateInfo> Infos() { return {StateInfo::Of<T>()...}; }
};

}  // namespace Infrastructure
