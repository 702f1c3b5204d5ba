#pragma once
#include "Toolkit/CustomType/Matrix.h"

#include <string>
#include <vector>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::ValueExtensions::X.
inline namespace ValueExtensions {

// Short text of a count: 999, 1.5K, 12.34K, 123.5K, 1.23M, 150M. Fractions show at most the band's
// decimals, drop trailing zeros and round half away from zero; the band is chosen by the count
// itself, so 999,999 gives 1000K.
std::string KiloFormat(int num);
// Always two decimals: 2.50M, 1.50K, 12.50 (negative values take the last form).
std::string KiloFormat(float value);

// 1 where the input is true, 0 where false, same dimensions.
Matrix<int> ConvertBoolToIntArray(const Matrix<bool>& boolArray);

// "mm:ss", or "hh:mm:ss" from an hour on. Whole days count as hours (90,000 s gives 25:00:00), so
// a long wait never reads as a short one; a negative duration reads 00:00.
std::string ToMinutesSecondsString(int seconds);

// Hours and two-digit minutes: 125 gives 2:05, -125 gives -2:05.
std::string ToTimeFormat(int totalMinutes);

// Rounds up from a fraction of 0.2: 2.2 gives 3, 2.19 gives 2, -1.5 gives -1.
int CustomRound(float value);

// countNumber random parts of value, each at least 1. Each part but the last is drawn over
// [1, value - sum); the last takes what is left. Once nothing is left to draw from, the remaining
// parts are 1 without a draw (their sum then exceeds value). countNumber 0 or less gives no parts.
std::vector<int> GetArrayRandomAdditions(int value, int countNumber);

// Rounds a positive number up to the next multiple of to (7 with 5 gives 10, 10 gives 10, -7 gives
// -7). A step of 0 leaves the number unchanged; the result saturates at the int range.
int GetClosestNumber(int number, int to);

}  // namespace ValueExtensions
}  // namespace Toolkit
