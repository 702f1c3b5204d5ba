#pragma once
#include "Infrastructure/StateMachines/IState.h"
#include "Infrastructure/StateMachines/StateName.h"

#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Infrastructure {

// What a state button needs to know of a global state before the machine's table is made.
struct StateInfo {
    std::string_view Name;
    std::type_index Type;
    // Entered without a payload (an IState); only such states can be a button's target.
    bool IsPlain = false;

    template <NamedState TState>
    static StateInfo Of() {
        return StateInfo{StateName<TState>(), typeid(TState), std::is_base_of_v<IState, TState>};
    }
};

// The global states by declared name, in the start-up's order.
class StateAssetMapper {
public:
    StateAssetMapper() = default;
    explicit StateAssetMapper(std::vector<StateInfo> states) : _states(std::move(states)) {}

    // The state declaring `name`; nullptr when none does.
    const StateInfo* Find(std::string_view name) const;
    std::vector<std::string_view> AllNameStates() const;
    const std::vector<StateInfo>& AllStates() const { return _states; }

private:
    std::vector<StateInfo> _states;
};

}  // namespace Infrastructure
