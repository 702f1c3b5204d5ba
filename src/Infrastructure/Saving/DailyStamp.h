#pragma once
#include "Engine/Core/CalendarDate.h"
#include "Infrastructure/Saving/SaveKey.h"

#include <optional>
#include <string>

namespace Infrastructure {

// The rule of every once-a-day action (the daily limits' reset, and the daily reward and offers):
// it runs again only when today is a later local date than the one stored under its key, so
// setting the clock back or changing time zone grants nothing, and a year away counts.
// The date is stored as the integer yyyymmdd. A day-of-year (1 to 366) stored by older builds
// stands for today when it is today's day-of-year and for an earlier day otherwise.
class DailyStamp {
public:
    explicit DailyStamp(SaveKey key);

    // Whether an action last taken on `last` (none: never) is due again on `today`.
    static bool IsLaterDay(const std::optional<Engine::CalendarDate>& last, const Engine::CalendarDate& today);

    bool IsNewDay(const Engine::CalendarDate& today) const;
    // On a new day stores today and returns true; otherwise leaves a later stored date alone.
    bool TryBeginDay(const Engine::CalendarDate& today);
    // The same on the local date of the game's clock.
    bool TryBeginDay();

private:
    struct Stored {
        std::optional<Engine::CalendarDate> Date;  // none: nothing usable stored
        bool Legacy = false;                       // an older build's day-of-year
    };
    Stored Read(const Engine::CalendarDate& today) const;

    std::string _key;
};

}  // namespace Infrastructure
