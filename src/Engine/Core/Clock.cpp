/*
 * Turns a stored UTC millisecond count and its offset into civil fields and ISO text and back, and
 * picks the clock that supplies the current moment. Civil reads add the offset first, then split
 * the sum into LocalDays and LocalTimeOfDay; FromCivil and NextMidnight subtract it again to
 * return to UTC. TryParseIso validates text before handing the fields to FromCivil.
 * Clocks::Current consults one process-wide slot that Clocks::Override writes.
 */
#include "Engine/Core/Clock.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace Engine {

using namespace std::chrono;

DateTime DateTime::FromUnixSeconds(std::int64_t seconds, int utcOffsetSeconds) {
    return DateTime(TimePoint(milliseconds(seconds * 1000)), utcOffsetSeconds);
}

// The fields are not validated here; TryParseIso checks its own before calling. With an offset of
// 3600, 2026-01-01 00:30 is stored as 2025-12-31 23:30 UTC.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int utcOffsetSeconds) {
    const sys_days days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    const auto local = time_point_cast<milliseconds>(days) + hours(hour) + minutes(minute) + seconds(second);
    return DateTime(TimePoint(local.time_since_epoch() - std::chrono::seconds(utcOffsetSeconds)), utcOffsetSeconds);
}

// duration_cast truncates toward zero, so a negative count with a leftover fraction needs one less
// to round down: -1500 ms casts to -1 and becomes -2, while -2000 ms stays -2.
std::int64_t DateTime::UnixSeconds() const {
    return duration_cast<seconds>(_utc.time_since_epoch()).count() -
           (_utc.time_since_epoch().count() < 0 && _utc.time_since_epoch().count() % 1000 ? 1 : 0);
}

sys_days DateTime::LocalDays() const {
    const auto local = _utc.time_since_epoch() + std::chrono::seconds(_offsetSeconds);
    // floor, unlike a cast, puts moments before 1970 on the right day: -1 ms belongs to 31
    // December 1969.
    return sys_days(floor<days>(local));
}

// Counted from the floored day, so it is never negative and stays below 24 hours; Hour therefore
// needs no modulo.
milliseconds DateTime::LocalTimeOfDay() const {
    const auto local = _utc.time_since_epoch() + std::chrono::seconds(_offsetSeconds);
    return local - floor<days>(local);
}

int DateTime::Year() const { return static_cast<int>(year_month_day(LocalDays()).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(year_month_day(LocalDays()).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(year_month_day(LocalDays()).day())); }

int DateTime::DayOfYear() const {
    const auto ymd = year_month_day(LocalDays());
    const sys_days first{ymd.year() / January / 1};
    return static_cast<int>((LocalDays() - first).count()) + 1;
}

int DateTime::Hour() const { return static_cast<int>(duration_cast<hours>(LocalTimeOfDay()).count()); }
int DateTime::Minute() const { return static_cast<int>(duration_cast<minutes>(LocalTimeOfDay()).count() % 60); }
int DateTime::Second() const { return static_cast<int>(duration_cast<seconds>(LocalTimeOfDay()).count() % 60); }

// Strictly later than this moment: called exactly at midnight, it gives the following one. The
// offset is carried over unchanged, not looked up again for the new day.
DateTime DateTime::NextMidnight() const {
    const auto nextLocal = time_point_cast<milliseconds>(LocalDays() + days(1));
    return DateTime(TimePoint(nextLocal.time_since_epoch() - std::chrono::seconds(_offsetSeconds)), _offsetSeconds);
}

DateTime DateTime::AddSeconds(double secondsToAdd) const {
    // NaN and infinity count as zero, since converting them to an integer is undefined. Other
    // values round to the nearest millisecond: 1.2346 s adds 1235 ms.
    const double ms = std::isfinite(secondsToAdd) ? std::round(secondsToAdd * 1000.0) : 0.0;
    return DateTime(_utc + milliseconds(static_cast<long long>(ms)), _offsetSeconds);
}

double DateTime::SecondsSince(const DateTime& other) const { return static_cast<double>((_utc - other._utc).count()) / 1000.0; }

std::string DateTime::ToIsoString() const {
    const auto ymd = year_month_day(LocalDays());
    const auto tod = LocalTimeOfDay().count();
    const int off = _offsetSeconds;
    // The sign is written separately, so hours and minutes come from the absolute value: -19800
    // gives -05:30.
    std::string zone =
        off == 0 ? std::string("Z") : fmt::format("{}{:02}:{:02}", off < 0 ? '-' : '+', std::abs(off) / 3600, (std::abs(off) / 60) % 60);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}{}", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), tod / 3600000, (tod / 60000) % 60, (tod / 1000) % 60, tod % 1000, zone);
}

// result is assigned only after every check has passed, so a failed parse leaves it untouched.
// Text that ends without a zone is read as UTC.
bool DateTime::TryParseIso(const std::string& text, DateTime& result) {
    int y, mo, d, h, mi, s, ms = 0, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) return false;
    std::size_t pos = static_cast<std::size_t>(consumed);
    if (pos < text.size() && text[pos] == '.') {
        int digits = 0;
        if (std::sscanf(text.c_str() + pos + 1, "%3d%n", &ms, &digits) != 1) return false;
        pos += 1 + static_cast<std::size_t>(digits);
    }
    int offset = 0;
    if (pos < text.size()) {
        if (text[pos] == 'Z') {
            offset = 0;
        } else if (text[pos] == '+' || text[pos] == '-') {
            int oh, om;
            if (std::sscanf(text.c_str() + pos + 1, "%2d:%2d", &oh, &om) != 2) return false;
            // The sign covers both parts: -05:30 is -(18000 + 1800) = -19800.
            offset = (oh * 3600 + om * 60) * (text[pos] == '-' ? -1 : 1);
        } else {
            return false;
        }
    }
    // Second 60 is accepted and carries over in FromCivil, so 23:59:60 becomes 00:00:00 of the
    // next day.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return false;
    const auto ymd = std::chrono::year{y} / std::chrono::month{static_cast<unsigned>(mo)} / std::chrono::day{static_cast<unsigned>(d)};
    // Catches days that pass the 1 to 31 range but not their month, such as 30 February.
    if (!ymd.ok()) return false;
    result = FromCivil(y, mo, d, h, mi, s, offset);
    // FromCivil takes whole seconds, so the milliseconds are added afterwards.
    result._utc += milliseconds(ms);
    return true;
}

DateTime SystemClock::Now() const {
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the offset in force at this very moment, daylight saving included.
    return DateTime(now, static_cast<int>(local.tm_gmtoff));
}

DateTime SystemClock::UtcNow() const { return DateTime(time_point_cast<milliseconds>(system_clock::now()), 0); }

namespace {
// Returns the pointer by reference so that Override can assign through it; null means no override.
const IClock*& OverrideSlot() {
    static const IClock* slot = nullptr;
    return slot;
}
}  // namespace

const IClock& Clocks::Current() {
    static const SystemClock system;
    const IClock* over = OverrideSlot();
    return over ? *over : system;
}

// There is one slot and no stack: a later call replaces the earlier clock, which must stay alive
// while it is set.
void Clocks::Override(const IClock* clock) { OverrideSlot() = clock; }

}  // namespace Engine
