/*
 * Checks the CalendarDate value type through its integer form year*10000 + month*100 + day, its
 * ordering, its day count and its conversion from a DateTime.
 */
#include "Engine/Core/CalendarDate.h"

#include <gtest/gtest.h>

using Engine::CalendarDate;

namespace {

TEST(CalendarDateTest, TheStoredNumberIsARealDateOrNothing) {
    EXPECT_EQ(CalendarDate::FromNumber(20260310), (CalendarDate{2026, 3, 10}));
    EXPECT_EQ(CalendarDate::FromNumber(20280229), (CalendarDate{2028, 2, 29}));
    // 20270229 fails because 2027 has no leap day, 20260431 because April ends at 30, and 20260100
    // because days start at 1.
    for (int bad : {0, -20260310, 366, 20270229, 20261301, 20260100, 20260431, 99991232, 2147483647})
        EXPECT_FALSE(CalendarDate::FromNumber(bad)) << bad;
    EXPECT_EQ((CalendarDate{2026, 12, 31}).ToNumber(), 20261231);
}

TEST(CalendarDateTest, DatesOrderAcrossMonthsAndYears) {
    EXPECT_LT((CalendarDate{2026, 12, 31}), (CalendarDate{2027, 1, 1}));
    EXPECT_LT((CalendarDate{2026, 3, 31}), (CalendarDate{2026, 4, 1}));
    EXPECT_EQ((CalendarDate{2026, 12, 31}).DayOfYear(), 365);
    EXPECT_EQ((CalendarDate{2028, 12, 31}).DayOfYear(), 366);
    // The date is the one of the moment's own zone.
    const auto lateUtc = Engine::DateTime::FromCivil(2026, 3, 10, 23, 30);
    EXPECT_EQ(CalendarDate::Of(lateUtc), (CalendarDate{2026, 3, 10}));
    // An offset of 3600 seconds turns 23:30 into 00:30, so the same instant falls on the next day.
    EXPECT_EQ(CalendarDate::Of(Engine::DateTime(lateUtc.Utc(), 3600)), (CalendarDate{2026, 3, 11}));
}

}  // namespace
