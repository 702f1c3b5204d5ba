#pragma once
#include <stdexcept>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::DictionaryExtensions::X.
inline namespace DictionaryExtensions {

// A new map with the pairs of first, then those of second; a key in both throws
// std::invalid_argument and nothing is returned. The inputs are not changed.
template <class Map>
Map MergeDictionaries(const Map& first, const Map& second) {
    Map merged;
    for (const auto& pair : first) merged.insert(pair);
    for (const auto& pair : second)
        if (!merged.insert(pair).second) throw std::invalid_argument("An item with the same key has already been added");
    return merged;
}

}  // namespace DictionaryExtensions
}  // namespace Toolkit
