/*
 * Looks states up with a linear search over the list given to the constructor. Find returns a
 * pointer into that list, so it is valid only while the mapper and its list stay unchanged.
 */
#include "Infrastructure/StateMachines/StateButtons/StateAssetMapper.h"

#include <algorithm>

namespace Infrastructure {

const StateInfo* StateAssetMapper::Find(std::string_view name) const {
    // An empty name is refused even if some state declared one.
    if (name.empty()) return nullptr;
    const auto found = std::find_if(_states.begin(), _states.end(), [&](const StateInfo& info) { return info.Name == name; });
    return found == _states.end() ? nullptr : &*found;
}

std::vector<std::string_view> StateAssetMapper::AllNameStates() const {
    std::vector<std::string_view> names;
    names.reserve(_states.size());
    for (const StateInfo& info : _states) names.push_back(info.Name);
    return names;
}

}  // namespace Infrastructure
