/*
 * Stores timer moments as text and works out elapsed and remaining time from them. Reading goes
 * through GetLastTime, which parses the text, converts the ticks and rejects unusable values. The
 * interval and countdown methods build on GetElapsedSeconds, so for them a missing or unusable
 * moment counts as no time passed.
 */
#include "Infrastructure/Times/RealTimeWrapper.h"

#include "Infrastructure/Saving/SaveService.h"

#include <algorithm>
#include <charconv>

namespace Infrastructure {

const Engine::EnumTable<TimerKey>& TimerKeyNames() {
    static const Engine::EnumTable<TimerKey> names{{TimerKey::HeartRecovery, "HeartRecovery"}};
    return names;
}

std::int64_t RealTimeWrapper::ToTicks(const Engine::DateTime& time) {
    // One second after the Unix epoch gives 621355968000000000 + 1000 * 10000 =
    // 621355968010000000.
    return UnixEpochTicks + time.UnixMilliseconds() * TicksPerMillisecond;
}

std::optional<Engine::DateTime> RealTimeWrapper::FromTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    // Ticks short of a whole millisecond are dropped; moments before 1970 give a negative count.
    const std::int64_t ms = (ticks - UnixEpochTicks) / TicksPerMillisecond;
    return Engine::DateTime(Engine::DateTime::TimePoint(std::chrono::milliseconds(ms)), 0);
}

std::optional<std::int64_t> RealTimeWrapper::ParseTicks(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars would accept a leading minus, so anything but digits is turned away first.
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // A number too large for 64 bits comes back as an error, not as a wrapped value.
    if (error != std::errc() || end != text.data() + text.size() || ticks > MaxTicks) return std::nullopt;
    return ticks;
}

void RealTimeWrapper::SetLastTime(TimerKey key, const Engine::DateTime& time) {
    SaveService::SaveString(SaveKeys::Timer(key), std::to_string(ToTicks(time)));
}

std::optional<Engine::DateTime> RealTimeWrapper::GetLastTime(TimerKey key) const {
    const std::string name = SaveKeys::Timer(key);
    if (!SaveService::HasKey(name)) return std::nullopt;
    const auto ticks = ParseTicks(SaveService::LoadString(name, ""));
    if (!ticks) return std::nullopt;
    auto time = FromTicks(*ticks);
    // A moment equal to the current time is still accepted.
    if (time && time->Utc() > Engine::Clocks::UtcNow().Utc()) return std::nullopt;
    return time;
}

bool RealTimeWrapper::HasTimer(TimerKey key) const { return SaveService::HasKey(SaveKeys::Timer(key)); }

std::int64_t RealTimeWrapper::GetElapsedSeconds(TimerKey key) const {
    const auto last = GetLastTime(key);
    if (!last) return 0;
    const auto span = Engine::Clocks::UtcNow().Utc() - last->Utc();
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

std::pair<std::int64_t, std::int64_t> RealTimeWrapper::GetPassedTicks(TimerKey key, std::int64_t intervalSeconds) const {
    const std::int64_t elapsed = GetElapsedSeconds(key);
    if (elapsed <= 0 || intervalSeconds <= 0) return {0, 0};
    // With 4000 seconds elapsed and an interval of 1800, this gives 2 intervals and 400 seconds
    // left over.
    return {elapsed / intervalSeconds, elapsed % intervalSeconds};
}

std::int64_t RealTimeWrapper::GetRemainingTime(TimerKey key, std::int64_t durationSeconds) const {
    // Without a usable moment the elapsed time is 0, so the full duration remains.
    return std::max<std::int64_t>(0, durationSeconds - GetElapsedSeconds(key));
}

}  // namespace Infrastructure
