#include "Toolkit/Extensions/Values/DataTimeExtensions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Toolkit {
inline namespace DataTimeExtensions {

namespace {

// Adds the moment's own offset to its UTC time: 10:00 UTC with an offset of 7200 reads as 12:00.
std::chrono::milliseconds WallClock(const Engine::DateTime& moment) {
    return moment.Utc().time_since_epoch() + std::chrono::seconds(moment.UtcOffsetSeconds());
}

}  // namespace

std::chrono::milliseconds GetSpanWithNow(const Engine::DateTime& dateTime) {
    return WallClock(Engine::Clocks::Now()) - WallClock(dateTime);
}

int GetSpanWithNowInSeconds(const Engine::DateTime& dateTime) {
    // Integer division truncates toward zero, as the conversion of the seconds should.
    const std::int64_t seconds = GetSpanWithNow(dateTime).count() / 1000;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace DataTimeExtensions
}  // namespace Toolkit
