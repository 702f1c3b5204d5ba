#pragma once
#include "Engine/Core/Clock.h"

#include <compare>
#include <optional>

namespace Engine {

// A civil date, without time or zone: what once-a-day rules compare.
struct CalendarDate {
    int Year = 1970;
    int Month = 1;
    int Day = 1;

    // The date of the moment in its own zone (local for Clocks::Now()).
    static CalendarDate Of(const DateTime& moment);
    // The integer yyyymmdd (20260310), which sorts as the dates do.
    int ToNumber() const { return Year * 10000 + Month * 100 + Day; }
    // The date of a yyyymmdd integer; none unless it names a real date of the years 1000 to 9999.
    static std::optional<CalendarDate> FromNumber(int number);
    int DayOfYear() const;  // 1..366

    auto operator<=>(const CalendarDate&) const = default;
};

}  // namespace Engine
