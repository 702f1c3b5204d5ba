#include "Toolkit/Extensions/Values/IntExtensions.h"

#include <cstdint>

namespace Toolkit {
inline namespace IntExtensions {

namespace {

// Wrapped in 64-bit integers, so the result is always a valid index (float wrapping could land
// on count itself) and index +- 1 cannot overflow.
int Wrap(std::int64_t target, int count) {
    if (count <= 0) return 0;
    const std::int64_t wrapped = target % count;
    return static_cast<int>(wrapped < 0 ? wrapped + count : wrapped);
}

}  // namespace

int NextIndex(int index, int count) { return Wrap(static_cast<std::int64_t>(index) + 1, count); }
int PreviousIndex(int index, int count) { return Wrap(static_cast<std::int64_t>(index) - 1, count); }

}  // namespace IntExtensions
}  // namespace Toolkit
