/*
 * Checks how uses are counted against caps, per level in memory and per day in the preference
 * store. UsageLimit holds one count and cap, LimitsService keeps the level and daily sets, and
 * DailyLimitsSaver maps each daily type to its stored key. Constructing the service compares the
 * stored date with the clock's local date and clears the daily counts when a later day has begun.
 * The order therefore matters: the store and clock are prepared first, then the service is made,
 * then the caps are set. The service takes no arguments and finds both through the scoped
 * overrides of the fixture.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Limits/DailyLimitsSaver.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/Limits/UsageLimit.h"
#include "Infrastructure/Saving/SaveKey.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace Engine;
using namespace Infrastructure;

namespace {

TEST(UsageLimitTest, UsesAndGiveBacksStayBetweenZeroAndTheCap) {
    struct Step {
        bool Use;  // false: give back
        int Amount;
    };
    struct Case {
        const char* Name;
        int Limit;
        int InitialUsed;
        std::vector<Step> Steps;
        int Used;
        bool Reached;
    };
    // Amounts of INT_MAX show that a use is limited without overflow: 1 + INT_MAX does not fit an
    // int, yet the count ends at the cap of 3. An unlimited entry keeps the count it was built
    // with, whatever is used or given back, so 4 stays 4 and 5000 is still not reached.
    const Case cases[] = {
        {"fresh", 3, 0, {}, 0, false},
        {"one use below the cap", 3, 0, {{true, 1}}, 1, false},
        {"up to the cap", 2, 0, {{true, 1}, {true, 1}}, 2, true},
        {"past the cap stays at the cap", 2, 2, {{true, 1}}, 2, true},
        {"a large use stops at the cap", 3, 1, {{true, INT_MAX}}, 3, true},
        {"a give-back reopens", 2, 2, {{false, 1}}, 1, false},
        {"give-backs stop at zero", 3, 1, {{false, 5}}, 0, false},
        {"a large give-back stops at zero", 3, 1, {{false, INT_MAX}}, 0, false},
        {"use after a give-back", 2, 0, {{true, 2}, {false, 1}, {true, 1}}, 2, true},
        {"a cap of zero is reached at once", 0, 0, {}, 0, true},
        {"unlimited counts nothing", UsageLimit::Unlimited, 0, {{true, 5}}, 0, false},
        {"unlimited gives nothing back", UsageLimit::Unlimited, 4, {{false, 2}}, 4, false},
        {"unlimited is never reached", UsageLimit::Unlimited, 5000, {}, 5000, false},
        {"1000 is an ordinary cap", 1000, 999, {{true, 5}}, 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        UsageLimit limit(c.Limit, c.InitialUsed);
        for (const auto& step : c.Steps) {
            if (step.Use) {
                limit.AccountUse(step.Amount);
            } else {
                limit.DecreaseUsed(step.Amount);
            }
        }
        EXPECT_EQ(limit.Used(), c.Used);
        EXPECT_EQ(limit.IsLimitReached(), c.Reached);
        // The pair is the used count first, then the cap.
        EXPECT_EQ(limit.GetAccount(), std::make_pair(c.Used, c.Limit));
    }
}

// A store and a settable clock for every test, and a service made on demand (its construction
// is the daily reset).
class LimitsServiceTest : public ::testing::Test {
protected:
    // Moves the clock and nothing else; a test has to construct a service afterwards for the start
    // of that day to take place.
    void StartOn(int year, int month, int day, int hour = 12) { Clock.Set(DateTime::FromCivil(year, month, day, hour)); }

    // The order of these members matters. Prefs refers to Store and Override refers to Clock, so
    // each target is built before its override and destroyed after it.
    PreferenceStore Store;
    ScopedPrefs Prefs{Store};
    ManualClock Clock{DateTime::FromCivil(2026, 3, 10, 12)};
    ScopedClockOverride Override{Clock};
};

TEST_F(LimitsServiceTest, PerLevelEntriesStartFromZeroAndAreUnlimitedWithoutACap) {
    LimitsService limits;
    // A type without a cap reads as 0 used of 999.
    EXPECT_EQ(limits.Level().GetAccount(LevelLimitType::ReviveAttempts), std::make_pair(0, 999));
    EXPECT_FALSE(limits.Level().IsLimitReached(LevelLimitType::ReviveAttempts));

    limits.Level().SetLimits({{LevelLimitType::ReviveAttempts, 2}});
    limits.Level().AccountUse(LevelLimitType::ReviveAttempts, 1);
    limits.Level().AccountUse(LevelLimitType::ReviveAttempts, 1);
    EXPECT_TRUE(limits.Level().IsLimitReached(LevelLimitType::ReviveAttempts));

    // New caps replace the old entries, used counts included.
    limits.Level().SetLimits({{LevelLimitType::FreezeBooster, 1}});
    // Two uses were counted above, so a 0 here shows that the whole entry went, not just its cap.
    EXPECT_EQ(limits.Level().GetAccount(LevelLimitType::ReviveAttempts), std::make_pair(0, 999));
    EXPECT_EQ(limits.Level().GetAccount(LevelLimitType::FreezeBooster), std::make_pair(0, 1));
    EXPECT_TRUE(Store.HasKey("DailyLimitLastReset"));
    EXPECT_FALSE(Store.HasKey("DailyLimitUsed_RewardedReviveAd"));  // per-level counts are not stored
}

TEST_F(LimitsServiceTest, DailyCountsAreReadFromAndWrittenToTheStore) {
    LimitsService limits;
    // Written after the service is made, because a first start finds no stored date and clears the
    // daily counts. Set earlier, this 1 would be gone before the caps are applied.
    Store.SetInt("DailyLimitUsed_RewardedHeartAd", 1);
    limits.SetDailyLimits({{DailyLimitType::RewardedHeartAd, 3}, {DailyLimitType::RewardedReviveAd, 2}});
    EXPECT_EQ(limits.Daily().GetAccount(DailyLimitType::RewardedHeartAd), std::make_pair(1, 3));

    limits.Daily().AccountUse(DailyLimitType::RewardedHeartAd, 1);
    EXPECT_EQ(Store.GetInt("DailyLimitUsed_RewardedHeartAd"), 2);
    limits.Daily().DecreaseUsed(DailyLimitType::RewardedHeartAd, 5);
    // The default of -1 tells a stored 0 from a missing key; giving back 5 of 2 must write 0, not
    // remove the entry.
    EXPECT_EQ(Store.GetInt("DailyLimitUsed_RewardedHeartAd", -1), 0);

    // Cap 2, used 2: reached, and a further use still writes 2.
    limits.Daily().AccountUse(DailyLimitType::RewardedReviveAd, 2);
    // With the key gone, a 2 found later can only have been written by the next use. It also shows
    // that the running count is held in memory and not read back from the store.
    Store.DeleteKey("DailyLimitUsed_RewardedReviveAd");
    limits.Daily().AccountUse(DailyLimitType::RewardedReviveAd, 1);
    EXPECT_TRUE(limits.Daily().IsLimitReached(DailyLimitType::RewardedReviveAd));
    EXPECT_EQ(Store.GetInt("DailyLimitUsed_RewardedReviveAd", -1), 2);
}

TEST_F(LimitsServiceTest, ADailyTypeWithoutACapIsUnlimitedWithItsStoredCount) {
    LimitsService limits;
    // Set after construction for the same reason as above: the first start would clear it.
    Store.SetInt("DailyLimitUsed_RewardedReviveAd", 4);
    limits.SetDailyLimits({{DailyLimitType::RewardedHeartAd, 3}});
    EXPECT_EQ(limits.Daily().GetAccount(DailyLimitType::RewardedReviveAd), std::make_pair(4, 999));

    Store.DeleteKey("DailyLimitUsed_RewardedReviveAd");
    limits.Daily().AccountUse(DailyLimitType::RewardedReviveAd, 5);
    EXPECT_FALSE(limits.Daily().IsLimitReached(DailyLimitType::RewardedReviveAd));
    EXPECT_EQ(Store.GetInt("DailyLimitUsed_RewardedReviveAd", -1), 4);  // unchanged, still written
}

// The daily reset over (what the store holds, the local date and time of the start).
struct DailyResetCase {
    const char* Name;
    std::optional<int> Stored;  // under DailyLimitLastReset before the start; none: absent
    DateTime Today;             // local, in its own zone
    // True when both daily counts must be gone after the start, false when both must survive.
    bool Cleared;
    // Dates are stored as year x 10000 + month x 100 + day, so 10 March 2026 is 20260310 and a
    // later date is a larger number.
    int StoredAfter;
    bool Warns = false;  // a stored value that is no date is logged
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DailyResetCase.
void PrintTo(const DailyResetCase& c, std::ostream* os) { *os << c.Name; }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class DailyResetTest : public LimitsServiceTest, public ::testing::WithParamInterface<DailyResetCase> {};

TEST_P(DailyResetTest, ClearsOnlyOnALaterLocalDate) {
    const auto& c = GetParam();
    if (c.Stored) Store.SetInt("DailyLimitLastReset", *c.Stored);
    Store.SetInt("DailyLimitUsed_RewardedReviveAd", 2);
    Store.SetInt("DailyLimitUsed_RewardedHeartAd", 1);
    Clock.Set(c.Today);
    // The instant alone does not fix the local date. Without the offset, 00:50 an hour east would
    // be read as 23:50 on the day before.
    Clock.SetLocalOffset(c.Today.UtcOffsetSeconds());

    // Opened before the service, since the reset and its warning happen inside the constructor.
    LogCapture log;
    LimitsService limits;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.Warns ? 1 : 0);
    EXPECT_EQ(Store.HasKey("DailyLimitUsed_RewardedReviveAd"), !c.Cleared);
    EXPECT_EQ(Store.HasKey("DailyLimitUsed_RewardedHeartAd"), !c.Cleared);
    EXPECT_EQ(Store.GetInt("DailyLimitLastReset", -1), c.StoredAfter);
}

constexpr int East = 3600;  // one hour ahead of universal time

// A stored date later than today is kept as it is, so going back a day or a week clears nothing
// and does not lower the date. The case a year later has the same month and day, which shows that
// the year counts. An old day-of-year value is replaced by the full date even when nothing is
// cleared: 31 + 28 + 10 = 69 is today, while 68 is the day before and clears. 20261340 has a month
// 13, so it is logged and treated as a new day.
INSTANTIATE_TEST_SUITE_P(
    StoredDateAndToday, DailyResetTest,
    ::testing::Values(DailyResetCase{"FirstRun", std::nullopt, DateTime::FromCivil(2026, 3, 10, 12), true, 20260310},
                      DailyResetCase{"NextDay", 20260310, DateTime::FromCivil(2026, 3, 11, 0), true, 20260311},
                      DailyResetCase{"SameDay", 20260310, DateTime::FromCivil(2026, 3, 10, 23, 59), false, 20260310},
                      DailyResetCase{"ADayBack", 20260311, DateTime::FromCivil(2026, 3, 10, 8), false, 20260311},
                      DailyResetCase{"AWeekBack", 20260317, DateTime::FromCivil(2026, 3, 10, 8), false, 20260317},
                      DailyResetCase{"AYearLater", 20260310, DateTime::FromCivil(2027, 3, 10, 8), true, 20270310},
                      DailyResetCase{"NewYear", 20261231, DateTime::FromCivil(2027, 1, 1, 0, 5), true, 20270101},
                      // Reset at 00:30 an hour east, then the zone goes back to universal time: 23:40 the day before.
                      DailyResetCase{"TimeZoneFlipBack", 20260311, DateTime::FromCivil(2026, 3, 10, 23, 40), false, 20260311},
                      // ... and east again, still the same date: nothing either.
                      DailyResetCase{"TimeZoneFlipEastAgain", 20260311, DateTime::FromCivil(2026, 3, 11, 0, 50, 0, East), false, 20260311},
                      // Older builds stored the day-of-year: 69 is 10 March 2026.
                      DailyResetCase{"OldDayOfYearIsToday", 69, DateTime::FromCivil(2026, 3, 10, 9), false, 20260310},
                      DailyResetCase{"OldDayOfYearIsAnotherDay", 68, DateTime::FromCivil(2026, 3, 10, 9), true, 20260310},
                      DailyResetCase{"NotADate", 20261340, DateTime::FromCivil(2026, 3, 10, 9), true, 20260310, true},
                      DailyResetCase{"Negative", -1, DateTime::FromCivil(2026, 3, 10, 9), true, 20260310, true}),
    [](const ::testing::TestParamInfo<DailyResetCase>& info) { return std::string(info.param.Name); });

TEST_F(LimitsServiceTest, MovingTheClockBackAndForthGrantsNothing) {
    StartOn(2026, 3, 11, 9);
    { LimitsService firstStart; }
    // The stored date stays at 11 March throughout. Days 10 and 9 are earlier and 11 is equal, so
    // none of these starts clears the count.
    for (int day : {10, 11, 9, 11}) {
        Store.SetInt("DailyLimitUsed_RewardedHeartAd", 3);
        StartOn(2026, 3, day, 9);
        LimitsService start;
        EXPECT_TRUE(Store.HasKey("DailyLimitUsed_RewardedHeartAd")) << "a start on " << day << " March";
    }
    // The first minute of a date later than the stored one is enough to clear.
    StartOn(2026, 3, 12, 0);
    LimitsService nextDay;
    EXPECT_FALSE(Store.HasKey("DailyLimitUsed_RewardedHeartAd"));
}

TEST_F(LimitsServiceTest, TheResetRunsBeforeTheCapsAreApplied) {
    StartOn(2026, 3, 10);
    { LimitsService firstDay; }
    // Both counts equal the caps set below. Were they read before the reset, the new day would
    // begin with both limits reached.
    Store.SetInt("DailyLimitUsed_RewardedReviveAd", 3);
    Store.SetInt("DailyLimitUsed_RewardedHeartAd", 3);

    StartOn(2026, 3, 11);
    LimitsService limits;
    limits.SetDailyLimits({{DailyLimitType::RewardedReviveAd, 3}, {DailyLimitType::RewardedHeartAd, 3}});
    EXPECT_EQ(limits.Daily().GetAccount(DailyLimitType::RewardedReviveAd), std::make_pair(0, 3));
    EXPECT_EQ(limits.Daily().GetAccount(DailyLimitType::RewardedHeartAd), std::make_pair(0, 3));
    EXPECT_EQ(Store.GetInt("DailyLimitLastReset"), 20260311);
}

// A game left running over midnight: the advertisement watched after it counts against the new
// day, and a restart on that day finds the same count, not a fresh one.
TEST_F(LimitsServiceTest, ADayBoundaryPassedWhileRunningStartsTheNewDaysCounts) {
    StartOn(2026, 3, 10, 23);
    LimitsService limits;
    limits.SetDailyLimits({{DailyLimitType::RewardedHeartAd, 3}});
    limits.Daily().AccountUse(DailyLimitType::RewardedHeartAd, 3);
    EXPECT_TRUE(limits.Daily().IsLimitReached(DailyLimitType::RewardedHeartAd));

    // 23:00 plus two hours is 01:00 on 11 March, with the same service still alive.
    Clock.Advance(2 * 3600);  // past midnight
    // The query itself has to notice the new date, as no service is constructed in between. The
    // next line shows that the stored date moved along with it.
    EXPECT_FALSE(limits.Daily().IsLimitReached(DailyLimitType::RewardedHeartAd));
    EXPECT_EQ(Store.GetInt("DailyLimitLastReset"), 20260311);
    limits.Daily().AccountUse(DailyLimitType::RewardedHeartAd, 1);
    EXPECT_EQ(limits.Daily().GetAccount(DailyLimitType::RewardedHeartAd), std::make_pair(1, 3));
    EXPECT_EQ(Store.GetInt("DailyLimitUsed_RewardedHeartAd"), 1);

    // A second service over the same store stands in for a restart. It finds today's date already
    // stored, so it keeps the 1 instead of clearing it.
    LimitsService sameDayRestart;
    sameDayRestart.SetDailyLimits({{DailyLimitType::RewardedHeartAd, 3}});
    EXPECT_EQ(sameDayRestart.Daily().GetAccount(DailyLimitType::RewardedHeartAd), std::make_pair(1, 3));
}

TEST_F(LimitsServiceTest, TheDayIsTheLocalOne) {
    // 23:30 universal on 10 March is already 11 March an hour east.
    StartOn(2026, 3, 10, 23);
    Clock.Advance(30 * 60);
    { LimitsService utcDay; }
    EXPECT_EQ(Store.GetInt("DailyLimitLastReset"), 20260310);

    // Gives the second start something to clear; the first one has already stored 10 March.
    Store.SetInt("DailyLimitUsed_RewardedHeartAd", 2);
    // The instant does not change, but the local time moves from 23:30 to 00:30 on the next date,
    // and that alone triggers the reset.
    Clock.SetLocalOffset(3600);
    LimitsService localDay;
    EXPECT_EQ(Store.GetInt("DailyLimitLastReset"), 20260311);
    EXPECT_FALSE(Store.HasKey("DailyLimitUsed_RewardedHeartAd"));
}

// The key texts are spelled out because they name saved data: under a changed key, a count stored
// earlier would no longer be found.
TEST(DailyLimitsSaverTest, KeysArePrefixAndMemberName) {
    PreferenceStore store;
    ScopedPrefs prefs(store);
    DailyLimitsSaver saver;
    EXPECT_EQ(SaveKeys::DailyLimitUsed(DailyLimitType::RewardedReviveAd), "DailyLimitUsed_RewardedReviveAd");
    EXPECT_EQ(SaveKeys::DailyLimitUsed(DailyLimitType::RewardedHeartAd), "DailyLimitUsed_RewardedHeartAd");
    EXPECT_EQ(saver.GetUsed(DailyLimitType::RewardedHeartAd), 0);
    saver.SetUsed(DailyLimitType::RewardedHeartAd, 2);
    EXPECT_EQ(store.GetInt("DailyLimitUsed_RewardedHeartAd"), 2);
    // A key of another owner, to show that ClearAll removes the limit counts and does not empty
    // the store.
    store.SetInt("Unrelated", 1);
    saver.ClearAll();
    EXPECT_FALSE(store.HasKey("DailyLimitUsed_RewardedHeartAd"));
    EXPECT_TRUE(store.HasKey("Unrelated"));
}

}  // namespace
