/*
 * Checks how RealTimeWrapper stores and reads back moments, using a hand-set clock so elapsed time
 * is exact and no test waits. Stamps go in through SetLastTime and come back as raw text from the
 * store or as seconds measured against that clock.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Saving/SaveKey.h"
#include "Infrastructure/Times/ITimeProvider.h"
#include "Infrastructure/Times/RealTimeWrapper.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Infrastructure;

namespace {

using Ticks = std::pair<std::int64_t, std::int64_t>;

class RealTimeWrapperTest : public ::testing::Test {
protected:
    // Order matters: members are destroyed in reverse, so each scoped override goes before the
    // store or clock it was built on.
    PreferenceStore store;
    ScopedPrefs prefs{store};
    ManualClock clock{DateTime::FromCivil(2026, 3, 10, 12), 3600};
    ScopedClockOverride clockOverride{clock};
    RealTimeWrapper timer;
};

TEST_F(RealTimeWrapperTest, StoresUtcTicksSinceTheFirstYearAsDecimalText) {
    EXPECT_EQ(SaveKeys::Timer(TimerKey::HeartRecovery), "Timer_HeartRecovery");
    timer.SetLastTime(TimerKey::HeartRecovery, DateTime::FromUnixSeconds(0));
    // 719162 days lie between 0001-01-01 and 1970-01-01; times 864000000000 ticks of 100 ns a day,
    // that gives this number.
    EXPECT_EQ(store.GetString("Timer_HeartRecovery"), "621355968000000000");
    // A local moment is stored as the same universal instant.
    timer.SetLastTime(TimerKey::HeartRecovery, DateTime::FromCivil(1970, 1, 1, 1, 0, 0, 3600));
    EXPECT_EQ(store.GetString("Timer_HeartRecovery"), "621355968000000000");
    EXPECT_EQ(RealTimeWrapper::FromTicks(RealTimeWrapper::ToTicks(clock.UtcNow()))->Utc(), clock.UtcNow().Utc());
}

TEST_F(RealTimeWrapperTest, ElapsedSecondsTruncateAndAFutureStampReadsAsAbsent) {
    EXPECT_FALSE(timer.HasTimer(TimerKey::HeartRecovery));
    EXPECT_EQ(timer.GetElapsedSeconds(TimerKey::HeartRecovery), 0);

    // 125.9 s cut down to 125 is 2 intervals of 60 with 5 left over, and leaves 75 of 200. An
    // interval of 0 yields zeros, and an overrun wait stops at 0.
    timer.SetLastTime(TimerKey::HeartRecovery, clock.UtcNow().AddSeconds(-125.9));
    EXPECT_EQ(timer.GetElapsedSeconds(TimerKey::HeartRecovery), 125);
    EXPECT_EQ(timer.GetPassedTicks(TimerKey::HeartRecovery, 60), (Ticks{2, 5}));
    EXPECT_EQ(timer.GetPassedTicks(TimerKey::HeartRecovery, 0), (Ticks{0, 0}));
    EXPECT_EQ(timer.GetRemainingTime(TimerKey::HeartRecovery, 200), 75);
    EXPECT_EQ(timer.GetRemainingTime(TimerKey::HeartRecovery, 100), 0);

    // The key exists, so HasTimer holds, yet no last time is given out.
    timer.SetLastTime(TimerKey::HeartRecovery, clock.UtcNow().AddSeconds(30));
    EXPECT_TRUE(timer.HasTimer(TimerKey::HeartRecovery));
    EXPECT_FALSE(timer.GetLastTime(TimerKey::HeartRecovery).has_value());
    EXPECT_EQ(timer.GetElapsedSeconds(TimerKey::HeartRecovery), 0);
}

TEST_F(RealTimeWrapperTest, OnlyDigitsNamingATickOfTheYears1To9999Parse) {
    EXPECT_EQ(RealTimeWrapper::ParseTicks("0"), 0);
    EXPECT_EQ(RealTimeWrapper::ParseTicks("3155378975999999999"), RealTimeWrapper::MaxTicks);
    // 3155378976000000000 is the first tick of year 10000, one past the limit; the twenty nines
    // overflow 64 bits.
    for (const char* bad : {"", " 12", "12 ", "+12", "-12", "1e9", "0x10", "3155378976000000000", "99999999999999999999"})
        EXPECT_FALSE(RealTimeWrapper::ParseTicks(bad).has_value()) << '"' << bad << '"';
}

TEST_F(RealTimeWrapperTest, TheSystemTimeProviderReadsTheGameClock) {
    SystemTimeProvider provider;
    EXPECT_EQ(provider.UtcNow().Utc(), clock.UtcNow().Utc());
    EXPECT_EQ(provider.Now().UtcOffsetSeconds(), 3600);
    EXPECT_EQ(provider.Now().Hour(), 13);
    // Minus 86400 s is one whole day, from the 10th to the 9th.
    clock.Advance(-86400);  // backwards too
    EXPECT_EQ(provider.Now().Day(), 9);
}

}  // namespace
