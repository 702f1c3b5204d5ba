#pragma once
#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::EqualExtenstion::X.
inline namespace EqualExtenstion {

// The element with the smallest key (the earliest among equal keys); the key selector runs once
// per element. The source must be re-iterable (a forward range), so a one-shot stream cannot be
// half consumed; an empty source throws std::logic_error "Sequence contains no elements".
template <std::ranges::forward_range R, class KeySelector>
std::ranges::range_value_t<R> MinBy(const R& source, KeySelector&& keySelector) {
    auto it = std::ranges::begin(source);
    const auto end = std::ranges::end(source);
    if (it == end) throw std::logic_error("Sequence contains no elements");
    auto best = it;
    auto smallest = std::invoke(keySelector, *it);
    for (++it; it != end; ++it) {
        auto key = std::invoke(keySelector, *it);
        if (key < smallest) {
            smallest = std::move(key);
            best = it;
        }
    }
    return *best;
}

}  // namespace EqualExtenstion
}  // namespace Toolkit
