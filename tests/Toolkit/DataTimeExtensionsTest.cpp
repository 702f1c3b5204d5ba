/*
 * Checks the helpers that measure the time from a given moment to now. Each test installs a manual
 * clock, so "now" is fixed and the expected spans are exact.
 */
#include "Toolkit/Extensions/Values/DataTimeExtensions.h"

#include "Engine/Core/Clock.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Toolkit;
using Engine::DateTime;

namespace {

TEST(DataTimeExtensionsTest, SecondsAreTruncatedTowardZero) {
    Engine::ManualClock clock(DateTime::FromCivil(2026, 3, 1, 12), 3600);
    // Declared after the clock, so the override ends before the clock it refers to is destroyed.
    Engine::ScopedClockOverride scoped(clock);
    const DateTime now = clock.Now();
    struct Case {
        double OffsetSeconds;  // of the given moment from now
        int Expected;
    };
    // The span is now minus the moment, so past moments give positive numbers. 1.9 s ahead is
    // -1.9, cut to -1; rounding down would give -2.
    const Case cases[] = {{-59.99, 59}, {-1.9, 1}, {0.0, 0}, {1.9, -1}, {2.5, -2}, {-86400.0, 86400}};
    for (const auto& c : cases) EXPECT_EQ(GetSpanWithNowInSeconds(now.AddSeconds(c.OffsetSeconds)), c.Expected) << c.OffsetSeconds;
}

TEST(DataTimeExtensionsTest, HugeSpansSaturate) {
    Engine::ManualClock clock(DateTime::FromCivil(2026, 3, 1, 12));
    Engine::ScopedClockOverride scoped(clock);
    // 1.0e10 seconds does not fit in an int, so the result is held at the nearest limit.
    EXPECT_EQ(GetSpanWithNowInSeconds(clock.Now().AddSeconds(-1.0e10)), INT_MAX);
    EXPECT_EQ(GetSpanWithNowInSeconds(clock.Now().AddSeconds(1.0e10)), INT_MIN);
}

TEST(DataTimeExtensionsTest, TheSpanIsBetweenWallClockTimes) {
    // The same instant read in another zone is a different wall-clock time: no conversion.
    Engine::ManualClock clock(DateTime::FromCivil(2026, 3, 1, 12), 3600);
    Engine::ScopedClockOverride scoped(clock);
    const DateTime sameInstantInUtc = clock.UtcNow();
    EXPECT_EQ(Toolkit::DataTimeExtensions::GetSpanWithNowInSeconds(sameInstantInUtc), 3600);
    // The count is in milliseconds: 0.25 s gives 250.
    EXPECT_EQ(GetSpanWithNow(clock.Now().AddSeconds(-0.25)).count(), 250);
}

}  // namespace
