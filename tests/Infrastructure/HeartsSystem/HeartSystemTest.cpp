/*
 * Checks how lost hearts come back with time. Building the system compares the stored stamp with
 * the clock, adds a heart for each whole interval up to the limit and keeps the rest on the timer;
 * later ticks do the same for running time. Count and stamp live in the preference store, so they
 * must be stored and the collector loaded before the system is built. The clock is set by hand,
 * which makes the results exact.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Boots/GameRulesConfig.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/HeartsSystem/HeartSystem.h"
#include "Infrastructure/Times/RealTimeWrapper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Engine;
using namespace Infrastructure;

namespace {

const std::string TimerKeyName = "Timer_HeartRecovery";

// The heart system over an in-memory store, the settable clock and a runtime whose frames give
// the real time it counts.
class HeartSystemTest : public ::testing::Test {
protected:
    PreferenceStore store;
    ScopedPrefs prefs{store};
    ManualClock clock{DateTime::FromCivil(2026, 3, 10, 12)};
    ScopedClockOverride clockOverride{clock};
    Runtime runtime;
    HeartsCollector hearts;
    GameRulesConfig config;
    RealTimeWrapper timer;

    // A stamp is a tick count as text, with 10,000,000 ticks to the second. Negative seconds give
    // a stamp in the future.
    std::string TicksAgo(double seconds) { return std::to_string(RealTimeWrapper::ToTicks(clock.UtcNow().AddSeconds(-seconds))); }
    void StoreHearts(int count) {
        store.SetInt("CountHearts", count);
        hearts.Construct();
    }
    std::string Stamp() { return store.GetString(TimerKeyName, "<none>"); }
    // One frame of `seconds` of wall time, on the game's clock and the runtime's alike.
    void Frame(HeartSystem& system, double seconds) {
        clock.Advance(seconds);
        runtime.Step(seconds);
        system.Tick();
    }
};

struct CatchUpCase {
    const char* Name;
    std::optional<std::string> Stored;  // the stamp's text; none: no key
    int Hearts;
    int Interval;
    int ExpectedHearts;
    // Seconds already counted towards the next heart. It equals the stamp's age in each row, since
    // the stamp is set back by the time that was not used up.
    double ExpectedTimer;
    double ExpectedStampAge;  // seconds before now
};

// Stamps given as an age relative to now are written as "age:<seconds>".
const CatchUpCase kCatchUpCases[] = {
    {"FirstRunFillsAndStamps", std::nullopt, 0, 60, 5, 0, 0},
    {"TwoIntervalsAndAHalf", "age:150", 2, 60, 4, 30, 30},
    {"LessThanAnInterval", "age:45", 2, 60, 2, 45, 45},
    {"TenHoursClampAtTheLimit", "age:36017", 1, 60, 5, 17, 17},
    {"TenYearsDoNotWrapTheCount", "age:315360017", 0, 60, 5, 17, 17},
    {"AlreadyFull", "age:600", 5, 60, 5, 0, 0},
    {"NoTimePassed", "age:0", 3, 60, 3, 0, 0},
    {"ClockMovedBackChangesNothingAndRestamps", "age:-3600", 2, 60, 2, 0, 0},
    {"ZeroIntervalIsTheDefault", "age:150", 2, 0, 4, 30, 30},
    {"NegativeIntervalIsTheDefault", "age:150", 2, -30, 4, 30, 30},
    {"LongInterval", "age:5000", 1, 3600, 2, 1400, 1400},
    {"EmptyStampCountsNothing", "", 3, 60, 3, 0, 0},
    {"TextStampCountsNothing", "yesterday", 3, 60, 3, 0, 0},
    {"SignedStampCountsNothing", "-5", 3, 60, 3, 0, 0},
    {"StampBeyondYear9999CountsNothing", "3155378976000000000", 3, 60, 3, 0, 0},
    {"StampBeyond64BitsCountsNothing", "99999999999999999999", 3, 60, 3, 0, 0},
};

class HeartCatchUpTest : public HeartSystemTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(HeartCatchUpTest, HeartsTimerAndStamp) {
    const CatchUpCase& c = GetParam();
    LogCapture quiet;
    if (c.Stored) {
        const std::string& text = *c.Stored;
        // rfind from position 0 tests the prefix. Other text, the empty one included, goes in
        // unchanged. A missing key is a different case: it fills the stock, while an empty stamp
        // adds nothing.
        store.SetString(TimerKeyName, text.rfind("age:", 0) == 0 ? TicksAgo(std::stod(text.substr(4))) : text);
    }
    StoreHearts(c.Hearts);
    config.HeartRecoverTimeSeconds = c.Interval;

    // The constructor does all the catching up. 150 s at 60 s an interval is 2 hearts and 30 s
    // over, so 2 hearts become 4; 36017 s is 600 intervals and 17 s, so 1 becomes 5 and the 17 s
    // stay on the timer. An interval of 0 or less counts as 60.
    HeartSystem system(hearts, config, timer);

    EXPECT_EQ(hearts.CurrentCount(), c.ExpectedHearts);
    EXPECT_EQ(store.GetInt("CountHearts", -1), c.ExpectedHearts);
    EXPECT_DOUBLE_EQ(system.RecoverTimer(), c.ExpectedTimer);
    EXPECT_EQ(Stamp(), TicksAgo(c.ExpectedStampAge));
}

INSTANTIATE_TEST_SUITE_P(Table, HeartCatchUpTest, ::testing::ValuesIn(kCatchUpCases),
                         [](const ::testing::TestParamInfo<CatchUpCase>& info) { return std::string(info.param.Name); });

TEST_F(HeartSystemTest, AStampFromTheFirstYearFillsWithoutOverflow) {
    store.SetString(TimerKeyName, "0");
    StoreHearts(0);
    HeartSystem system(hearts, config, timer);
    EXPECT_EQ(hearts.CurrentCount(), HeartsCollector::MaxHearts);
    // Divides as integers before the cast, as a tick count of this size is beyond what a double
    // holds exactly.
    const double expected = static_cast<double>(RealTimeWrapper::ToTicks(clock.UtcNow()) / 10'000'000 % 60);
    EXPECT_DOUBLE_EQ(system.RecoverTimer(), expected);
}

TEST_F(HeartSystemTest, RefillCountsRealTimeWhateverTheTimeScale) {
    for (const float scale : {0.0f, 3.0f}) {
        store.SetString(TimerKeyName, TicksAgo(0));
        StoreHearts(3);
        HeartSystem system(hearts, config, timer);
        Time::SetTimeScale(scale);
        for (int i = 0; i < 59 * 10; ++i) Frame(system, 0.1);
        EXPECT_EQ(hearts.CurrentCount(), 3) << "scale " << scale;
        // 59 s are not enough; 11 more frames make 60.1 s, which leaves room for the rounding of
        // the summed 0.1 steps.
        for (int i = 0; i < 11; ++i) Frame(system, 0.1);
        EXPECT_EQ(hearts.CurrentCount(), 4) << "scale " << scale;
        // The scale is shared by the whole program, so it must be put back for the next pass and
        // for other tests.
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(HeartSystemTest, ALongSuspensionIsCaughtUpInOneStep) {
    store.SetString(TimerKeyName, TicksAgo(0));
    StoreHearts(1);
    HeartSystem system(hearts, config, timer);
    int adds = 0;
    hearts.OnAdd.Add([&] { ++adds; });

    Frame(system, 150.0);  // the device slept
    EXPECT_EQ(hearts.CurrentCount(), 3);
    EXPECT_EQ(adds, 1);
    EXPECT_NEAR(system.RecoverTimer(), 30.0, 1e-9);
    EXPECT_EQ(Stamp(), TicksAgo(30));

    Frame(system, 3600.0);
    EXPECT_EQ(hearts.CurrentCount(), HeartsCollector::MaxHearts);
    EXPECT_EQ(adds, 2);
    // 30 + 3600 s would leave 30 s over, but a running system that fills up clears its timer,
    // unlike the catch-up at the start, which keeps its 17 s.
    EXPECT_DOUBLE_EQ(system.RecoverTimer(), 0.0);
    Frame(system, 1.0 / 60.0);
    EXPECT_EQ(adds, 2);
}

TEST_F(HeartSystemTest, AFullStockWritesNoStampUntilAHeartIsSpent) {
    store.SetString(TimerKeyName, TicksAgo(0));
    StoreHearts(HeartsCollector::MaxHearts);
    HeartSystem system(hearts, config, timer);
    const std::string full = Stamp();
    for (int i = 0; i < 600; ++i) Frame(system, 1.0 / 60.0);
    EXPECT_EQ(Stamp(), full);

    hearts.Spend(1);  // the stamp moves in the same frame, so one save holds both
    // Without the new stamp, the 10 s spent at the limit would count towards this heart.
    EXPECT_EQ(Stamp(), TicksAgo(0));
    EXPECT_DOUBLE_EQ(system.RecoverTimer(), 0.0);
    const std::string spent = Stamp();
    for (int i = 0; i < 30 * 60; ++i) Frame(system, 1.0 / 60.0);
    EXPECT_EQ(Stamp(), spent);  // nothing written between refills
    EXPECT_NEAR(system.RecoverTimer(), 30.0, 1e-6);
    for (int i = 0; i < 31 * 60; ++i) Frame(system, 1.0 / 60.0);
    EXPECT_EQ(hearts.CurrentCount(), HeartsCollector::MaxHearts);
}

TEST_F(HeartSystemTest, TheCatchUpOfTheNextStartMeasuresFromTheLastRefill) {
    store.SetString(TimerKeyName, TicksAgo(0));
    StoreHearts(2);
    {
        HeartSystem running(hearts, config, timer);
        for (int i = 0; i < 70; ++i) Frame(running, 1.0);  // one heart, 10 s towards the next
        EXPECT_EQ(hearts.CurrentCount(), 3);
    }
    clock.Advance(115.0);  // closed for a while
    HeartsCollector reloaded;
    reloaded.Construct();
    HeartSystem next(reloaded, config, timer);
    // The last refill was at 60 s, so 10 + 115 = 125 s have passed: 2 hearts and 5 s over.
    // Measured from the close, 115 s would give just one heart.
    EXPECT_EQ(reloaded.CurrentCount(), 5);
    EXPECT_NEAR(next.RecoverTimer(), 5.0, 1e-9);
}

}  // namespace
