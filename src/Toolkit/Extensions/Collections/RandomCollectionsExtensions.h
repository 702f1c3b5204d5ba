#pragma once
#include "Engine/Core/Random.h"

#include <cstddef>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::RandomCollectionsExtensions::X.
inline namespace RandomCollectionsExtensions {

// Random choice and shuffling over the engine's one random source. Misuse (a pick from an empty
// list, an absent list to shuffle) raises; the callers are expected never to do it.
//
// List forms work on random-access ranges (vector, array, span, C array) in place; sequence forms
// copy any other range into a new vector first. An "absent" list is a null pointer.

inline constexpr const char* EmptyListMessage = "Cannot select a random item from an empty list";

namespace RandomDetail {

template <class R>
concept ListLike = std::ranges::random_access_range<R> && std::ranges::sized_range<R> && std::copyable<std::ranges::range_value_t<R>>;

template <class R>
concept SequenceLike = std::ranges::input_range<R> && !ListLike<R> && std::copyable<std::ranges::range_value_t<R>>;

template <class R>
std::vector<std::ranges::range_value_t<R>> Copy(const R& sequence) {
    std::vector<std::ranges::range_value_t<R>> copy;
    for (const auto& item : sequence) copy.push_back(item);
    return copy;
}

}  // namespace RandomDetail

// One element chosen by an integer draw over [0, count).
template <RandomDetail::ListLike R>
std::ranges::range_value_t<R> RandomItem(const R& list) {
    const auto count = std::ranges::size(list);
    if (count == 0) throw std::out_of_range(EmptyListMessage);
    const int index = Engine::Random::Range(0, static_cast<int>(count));
    return *(std::ranges::begin(list) + index);
}

// An absent list gives the element type's default value instead of failing. (Arrays of arrays
// would decay to a pointer to their first row; they go to the matrix form instead.)
template <RandomDetail::ListLike R>
requires(!std::is_array_v<R>) std::ranges::range_value_t<R> RandomItem(const R* list) {
    if (!list) return std::ranges::range_value_t<R>{};
    return RandomItem(*list);
}

// Any other sequence is copied first, so an empty one fails like an empty list.
template <RandomDetail::SequenceLike R>
std::ranges::range_value_t<R> RandomItem(const R& sequence) {
    return RandomItem(RandomDetail::Copy(sequence));
}

template <RandomDetail::SequenceLike R>
requires(!std::is_array_v<R>) std::ranges::range_value_t<R> RandomItem(const R* sequence) {
    if (!sequence) throw std::invalid_argument("RandomItem: the sequence is absent");
    return RandomItem(*sequence);
}

// One cell of a rectangular matrix, its cells taken row by row.
template <class T, std::size_t Rows, std::size_t Columns>
T RandomItem(const T (&matrix)[Rows][Columns]) {
    std::vector<T> cells;
    cells.reserve(Rows * Columns);
    for (const auto& row : matrix) {
        for (const auto& cell : row) cells.push_back(cell);
    }
    return cells[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(cells.size())))];
}

// Forward Fisher-Yates in place: step i draws j over [i, count), so n elements cost n draws and
// the last step always draws j = i. Returns the list itself.
template <std::ranges::random_access_range R>
requires std::ranges::sized_range<R> && std::indirectly_swappable<std::ranges::iterator_t<R>> R& Shuffle(R& list) {
    const auto first = std::ranges::begin(list);
    for (int i = 0; i < static_cast<int>(std::ranges::size(list)); ++i) {
        std::ranges::range_value_t<R> a = std::move(first[i]);  // a value, even behind proxy references
        const int j = Engine::Random::Range(i, static_cast<int>(std::ranges::size(list)));
        first[i] = std::move(first[j]);
        first[j] = std::move(a);
    }
    return list;
}

template <std::ranges::random_access_range R>
requires std::ranges::sized_range<R> && std::indirectly_swappable<std::ranges::iterator_t<R>> &&(!std::is_array_v<R>)R& Shuffle(R* list) {
    if (!list) throw std::invalid_argument("Shuffle: the list is absent");
    return Shuffle(*list);
}

// A read-only sequence (or a temporary) is copied into a new list, which is shuffled and returned;
// the source keeps its order.
template <std::ranges::input_range R>
requires std::copyable<std::ranges::range_value_t<R>> std::vector<std::ranges::range_value_t<R>> Shuffle(const R& sequence) {
    auto copy = RandomDetail::Copy(sequence);
    Shuffle(copy);
    return copy;
}

}  // namespace RandomCollectionsExtensions
}  // namespace Toolkit
