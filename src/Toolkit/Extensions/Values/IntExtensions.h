#pragma once
#include "Toolkit/Extensions/Values/NumberComparisons.h"

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::IntExtensions::X (the comparisons come with it).
inline namespace IntExtensions {

// index + 1 and index - 1 wrapped into [0, count). With no elements (count 0 or less) the result
// is 0, where a first element would be.
int NextIndex(int index, int count);
int PreviousIndex(int index, int count);

}  // namespace IntExtensions
}  // namespace Toolkit
