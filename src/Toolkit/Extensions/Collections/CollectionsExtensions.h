#pragma once
#include "Toolkit/Extensions/Collections/LazySequence.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::CollectionsExtensions::X. Elements compare with ==.
// An absent collection is a null pointer; the forms that allow one take a pointer.
inline namespace CollectionsExtensions {

namespace CollectionsDetail {

template <class R>
concept SizedCollection = std::ranges::sized_range<R> && !std::is_array_v<R>;

// Holds a named range by reference (changes before enumeration are seen) and a temporary by value.
template <class R>
auto Keep(R&& range) {
    if constexpr (std::is_lvalue_reference_v<R>) {
        return std::addressof(range);
    } else {
        return std::make_shared<const std::remove_cvref_t<R>>(std::forward<R>(range));
    }
}

template <class R>
using Value = std::ranges::range_value_t<std::remove_cvref_t<R>>;

}  // namespace CollectionsDetail

template <CollectionsDetail::SizedCollection C>
bool IsNullOrEmpty(const C* collection) {
    return !collection || std::ranges::empty(*collection);
}

template <CollectionsDetail::SizedCollection C>
bool IsNotNullOrEmpty(const C* collection) {
    return !IsNullOrEmpty(collection);
}

// Looks at most at the first element.
template <std::ranges::input_range R>
bool IsEmpty(R&& enumerable) {
    return std::ranges::begin(enumerable) == std::ranges::end(enumerable);
}

template <std::ranges::input_range R>
bool IsNotEmpty(R&& enumerable) {
    return !IsEmpty(std::forward<R>(enumerable));
}

// Stops at the first element that satisfies the predicate.
template <std::ranges::input_range C, class P>
bool Exist(const C& collection, P&& predicate) {
    return std::ranges::any_of(collection, std::forward<P>(predicate));
}

template <std::ranges::input_range R, class T>
bool ContainsItem(const R& list, const T& value) {
    for (const auto& item : list)
        if (item == value) return true;
    return false;
}

// Position of the first equal element, or -1.
template <std::ranges::input_range R, class T>
int IndexOf(const R& collection, const T& item) {
    int index = 0;
    for (const auto& element : collection) {
        if (element == item) return index;
        ++index;
    }
    return -1;
}

// Exchanges two elements; an absent list and indices outside [0, count) throw, naming the
// argument ("list", "indexA", "indexB"), before anything moves.
template <class T>
void Swap(std::vector<T>* list, int indexA, int indexB) {
    if (!list) throw std::invalid_argument("list");
    const auto inRange = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < list->size(); };
    if (!inRange(indexA)) throw std::out_of_range("indexA");
    if (!inRange(indexB)) throw std::out_of_range("indexB");
    if (indexA == indexB) return;
    using std::swap;
    swap((*list)[static_cast<std::size_t>(indexA)], (*list)[static_cast<std::size_t>(indexB)]);
}

template <class T>
void Swap(std::vector<T>& list, int indexA, int indexB) {
    Swap(&list, indexA, indexB);
}

// Every value that occurs at least twice, once each, in the order of its first occurrence.
template <std::ranges::input_range R>
LazySequence<CollectionsDetail::Value<R>> GetDuplicates(R&& list) {
    using T = CollectionsDetail::Value<R>;
    return LazySequence<T>([kept = CollectionsDetail::Keep(std::forward<R>(list))] {
        std::vector<T> seen;
        std::vector<bool> reported;
        for (const auto& item : *kept) {
            const auto at = std::ranges::find(seen, item);
            if (at == seen.end()) {
                seen.push_back(item);
                reported.push_back(false);
                continue;
            }
            const auto index = static_cast<std::size_t>(at - seen.begin());
            reported[index] = true;
        }
        std::vector<T> ordered;
        for (std::size_t i = 0; i < seen.size(); ++i)
            if (reported[i]) ordered.push_back(seen[i]);
        return ordered;
    });
}

// The distinct elements other than item, in the order of their first occurrence.
template <std::ranges::input_range R, class T>
LazySequence<CollectionsDetail::Value<R>> Except(R&& list, T item) {
    using V = CollectionsDetail::Value<R>;
    return LazySequence<V>([kept = CollectionsDetail::Keep(std::forward<R>(list)), item = std::move(item)] {
        std::vector<V> distinct;
        for (const auto& element : *kept)
            if (!(element == item) && std::ranges::find(distinct, element) == distinct.end()) distinct.push_back(element);
        return distinct;
    });
}

// A sequence of exactly one element.
template <class T>
LazySequence<T> Yield(T item) {
    return LazySequence<T>([item = std::move(item)] { return std::vector<T>{item}; });
}

}  // namespace CollectionsExtensions
}  // namespace Toolkit
