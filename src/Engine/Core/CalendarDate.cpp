/*
 * Converts moments and yyyymmdd integers to civil dates, using the chrono calendar types for
 * validity and day arithmetic.
 */
#include "Engine/Core/CalendarDate.h"

#include <chrono>

namespace Engine {

using namespace std::chrono;

CalendarDate CalendarDate::Of(const DateTime& moment) { return {moment.Year(), moment.Month(), moment.Day()}; }

std::optional<CalendarDate> CalendarDate::FromNumber(int number) {
    if (number < 10000101 || number > 99991231) return std::nullopt;
    // 20260310 splits into 2026, 202603 % 100 = 3 and 10.
    const CalendarDate date{number / 10000, number / 100 % 100, number % 100};
    const year_month_day ymd{year{date.Year}, month{static_cast<unsigned>(date.Month)}, day{static_cast<unsigned>(date.Day)}};
    // Turns down numbers such as 20260230, whose parts name no real day.
    if (!ymd.ok()) return std::nullopt;
    return date;
}

int CalendarDate::DayOfYear() const {
    const sys_days date{year{Year} / month{static_cast<unsigned>(Month)} / day{static_cast<unsigned>(Day)}};
    const sys_days first{year{Year} / January / 1};
    // The difference is 0 on 1 January, hence the 1 added.
    return static_cast<int>((date - first).count()) + 1;
}

}  // namespace Engine
