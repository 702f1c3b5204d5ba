#include "Infrastructure/Saving/DailyStamp.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/Saving/SaveService.h"

namespace Infrastructure {

DailyStamp::DailyStamp(SaveKey key) : _key(SaveKeyNames().Name(key)) {}

bool DailyStamp::IsLaterDay(const std::optional<Engine::CalendarDate>& last, const Engine::CalendarDate& today) {
    return !last || today > *last;
}

DailyStamp::Stored DailyStamp::Read(const Engine::CalendarDate& today) const {
    if (!SaveService::HasKey(_key)) return {};
    const int value = SaveService::LoadInt(_key, 0);
    if (value >= 1 && value <= 366) {
        // Only the day-of-year is known: the same one is taken for today, any other as a day gone by.
        if (value == today.DayOfYear()) return {today, true};
        return {std::nullopt, true};
    }
    if (auto date = Engine::CalendarDate::FromNumber(value)) return {date, false};
    // A stamp of another type is named by the store's own line as it is read above.
    Engine::Log::Warning("Daily stamp {0}: the stored {1} is not a date; taken as never", _key, value);
    return {};
}

bool DailyStamp::IsNewDay(const Engine::CalendarDate& today) const { return IsLaterDay(Read(today).Date, today); }

bool DailyStamp::TryBeginDay(const Engine::CalendarDate& today) {
    const Stored stored = Read(today);
    const bool newDay = IsLaterDay(stored.Date, today);
    // An old value is replaced even when the day is not new. A 40 left in place on day 40 would
    // match day 40 of the next year too and wrongly block that day.
    if (newDay || stored.Legacy) SaveService::SaveInt(_key, today.ToNumber());
    return newDay;
}

bool DailyStamp::TryBeginDay() { return TryBeginDay(Engine::CalendarDate::Of(Engine::Clocks::Now())); }

}  // namespace Infrastructure
