#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// A moment with the offset of the zone it is read in (0 for universal time).
class DateTime {
public:
    using Clock = std::chrono::system_clock;
    using TimePoint = std::chrono::time_point<Clock, std::chrono::milliseconds>;

    DateTime() = default;
    DateTime(TimePoint utc, int utcOffsetSeconds) : _utc(utc), _offsetSeconds(utcOffsetSeconds) {}

    static DateTime FromUnixSeconds(std::int64_t seconds, int utcOffsetSeconds = 0);
    // A civil date and time in a zone with the given offset.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int utcOffsetSeconds = 0);

    TimePoint Utc() const { return _utc; }
    int UtcOffsetSeconds() const { return _offsetSeconds; }
    std::int64_t UnixSeconds() const;
    std::int64_t UnixMilliseconds() const { return _utc.time_since_epoch().count(); }

    // Civil fields in this moment's own zone.
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;  // 1..366
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight that starts the next civil day, in the same zone.
    DateTime NextMidnight() const;

    DateTime AddSeconds(double seconds) const;
    // Seconds from other to this (positive when this is later).
    double SecondsSince(const DateTime& other) const;

    std::string ToIsoString() const;
    // Parses the ISO form written by ToIsoString ("2026-12-27T13:05:00.000+01:00" or "...Z").
    static bool TryParseIso(const std::string& text, DateTime& result);

private:
    std::chrono::sys_days LocalDays() const;
    std::chrono::milliseconds LocalTimeOfDay() const;

    TimePoint _utc{};
    int _offsetSeconds = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime Now() const = 0;     // local
    virtual DateTime UtcNow() const = 0;  // universal
};

class SystemClock final : public IClock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

// A clock tests set and move, forwards or backwards.
class ManualClock final : public IClock {
public:
    explicit ManualClock(DateTime utcNow = DateTime::FromCivil(2026, 1, 1, 12), int localOffsetSeconds = 0)
        : _utc(utcNow.Utc()), _offset(localOffsetSeconds) {}
    DateTime Now() const override { return DateTime(_utc, _offset); }
    DateTime UtcNow() const override { return DateTime(_utc, 0); }
    void Set(DateTime moment) { _utc = moment.Utc(); }
    void Advance(double seconds) { _utc = DateTime(_utc, 0).AddSeconds(seconds).Utc(); }
    void SetLocalOffset(int seconds) { _offset = seconds; }

private:
    DateTime::TimePoint _utc;
    int _offset;
};

// The process-wide clock the game reads; tests swap it for a ManualClock.
class Clocks {
public:
    static const IClock& Current();
    static DateTime Now() { return Current().Now(); }
    static DateTime UtcNow() { return Current().UtcNow(); }
    // Not owned; nullptr restores the system clock.
    static void Override(const IClock* clock);
};

class ScopedClockOverride {
public:
    explicit ScopedClockOverride(const IClock& clock) { Clocks::Override(&clock); }
    ~ScopedClockOverride() { Clocks::Override(nullptr); }
    ScopedClockOverride(const ScopedClockOverride&) = delete;
    ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;
};

}  // namespace Engine
