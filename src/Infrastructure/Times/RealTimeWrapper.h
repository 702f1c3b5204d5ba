#pragma once
#include "Engine/Core/Clock.h"
#include "Infrastructure/Times/TimerKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Infrastructure {

// Persisted moments in universal time, one per TimerKey, under SaveKeys::Timer. The
// value is the decimal count of 100-nanosecond ticks since 0001-01-01 00:00 UTC. Writes go to the
// preference store without a flush; the store saves them within a second, together with the
// counters changed in the same frame.
class RealTimeWrapper {
public:
    // Ticks of 1970-01-01 00:00 UTC, and of the last moment of 9999-12-31.
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;
    static constexpr std::int64_t MaxTicks = 3155378975999999999LL;
    static constexpr std::int64_t TicksPerMillisecond = 10000;

    void SetLastTime(TimerKey key, const Engine::DateTime& time);
    // The stored moment; none when the key is absent or its text is not a tick count of the years
    // 1 to 9999, or when it lies in the future of the current UTC time (the clock was set back).
    std::optional<Engine::DateTime> GetLastTime(TimerKey key) const;
    bool HasTimer(TimerKey key) const;
    // Whole seconds from the stored moment to now, truncated; 0 without a usable stored moment.
    std::int64_t GetElapsedSeconds(TimerKey key) const;
    // (whole intervals, remaining seconds) of the elapsed time; (0, 0) when none elapsed or the
    // interval is not positive.
    std::pair<std::int64_t, std::int64_t> GetPassedTicks(TimerKey key, std::int64_t intervalSeconds) const;
    // max(0, duration - elapsed).
    std::int64_t GetRemainingTime(TimerKey key, std::int64_t durationSeconds) const;

    static std::int64_t ToTicks(const Engine::DateTime& time);
    // None for a count outside the years 1 to 9999.
    static std::optional<Engine::DateTime> FromTicks(std::int64_t ticks);
    // None unless the text is only decimal digits naming a valid tick count.
    static std::optional<std::int64_t> ParseTicks(std::string_view text);
};

}  // namespace Infrastructure
