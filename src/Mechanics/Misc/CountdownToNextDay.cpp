/*
 * Writes the time left until midnight into a text, at once on enabling and then from a repeating
 * routine that OnDisable stops.
 */
#include "Mechanics/Misc/CountdownToNextDay.h"

#include "Engine/Tasks/Scheduler.h"

#include <fmt/format.h>

#include <cmath>

namespace Mechanics {

std::chrono::seconds CountdownToNextDay::GetTimeUntilMidnight(const Engine::DateTime& now) {
    // Part seconds are dropped: 59.9 seconds left shows as 59.
    return std::chrono::seconds(static_cast<long long>(std::floor(now.NextMidnight().SecondsSince(now))));
}

std::string CountdownToNextDay::Format(std::chrono::seconds left) {
    // Negative time reads as zero; 3725 seconds gives 01:02:05.
    const long long total = std::max<long long>(0, left.count());
    return fmt::format("{0:02}:{1:02}:{2:02}", total / 3600, total / 60 % 60, total % 60);
}

void CountdownToNextDay::UpdateTimer() {
    if (Engine::Text* text = countdownText.Get()) text->SetText(Format(GetTimeUntilMidnight(Engine::Clocks::Now())));
}

void CountdownToNextDay::OnEnable() {
    UpdateTimer();
    _repeat = StartRoutine(Repeat());
}

void CountdownToNextDay::OnDisable() { StopRoutine(_repeat); }

Engine::Task<> CountdownToNextDay::Repeat() {
    while (true) {
        // Unscaled time keeps the countdown running while game time is slowed or paused.
        co_await Engine::Delay(1.0, Engine::TimeKind::Unscaled);
        UpdateTimer();
    }
}

}  // namespace Mechanics
