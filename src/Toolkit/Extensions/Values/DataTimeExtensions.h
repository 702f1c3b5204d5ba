#pragma once
#include "Engine/Core/Clock.h"

#include <chrono>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::DataTimeExtensions::X.
inline namespace DataTimeExtensions {

// Time from a local moment to the local wall-clock time now (now minus dateTime; negative for a
// moment still to come). Both are read as wall-clock times, without zone conversion.
std::chrono::milliseconds GetSpanWithNow(const Engine::DateTime& dateTime);

// The same span in whole seconds, truncated toward zero (1.9 s gives 1, -1.9 s gives -1) and
// saturated at the ends of the 32-bit range.
int GetSpanWithNowInSeconds(const Engine::DateTime& dateTime);

}  // namespace DataTimeExtensions
}  // namespace Toolkit
