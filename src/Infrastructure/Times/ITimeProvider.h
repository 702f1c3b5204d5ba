#pragma once
#include "Engine/Core/Clock.h"

namespace Infrastructure {

// The clock that day rules read: the local date and time, and universal time.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual Engine::DateTime Now() const = 0;     // local
    virtual Engine::DateTime UtcNow() const = 0;  // universal
};

// The game's clock (Engine::Clocks, which tests swap for a ManualClock).
class SystemTimeProvider final : public ITimeProvider {
public:
    Engine::DateTime Now() const override { return Engine::Clocks::Now(); }
    Engine::DateTime UtcNow() const override { return Engine::Clocks::UtcNow(); }
};

// Two plain settable moments, for tests that hand a clock to one object only.
class MockTimeProvider final : public ITimeProvider {
public:
    Engine::DateTime NowValue;
    Engine::DateTime UtcNowValue;

    Engine::DateTime Now() const override { return NowValue; }
    Engine::DateTime UtcNow() const override { return UtcNowValue; }
};

}  // namespace Infrastructure
