#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Container/Lifecycle.h"
#include "Infrastructure/Boots/GameRulesConfig.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Times/RealTimeWrapper.h"

#include <cstdint>

namespace Infrastructure {

// Refills hearts one per recovery interval of real time, also for the time the game was closed.
// At construction it catches up from the stored stamp; then every frame it counts the frame's
// real (unscaled, uncapped) time, so neither the speed switch nor a pausing screen changes the
// pace, and a long suspension is caught up in one step. The stamp tells when the stock last grew
// or stopped being full; it is written when that happens, never in every frame at full stock.
class HeartSystem final : public Engine::ITickable, public Engine::IDisposable {
public:
    static constexpr TimerKey Timer = TimerKey::HeartRecovery;
    static constexpr int DefaultRecoverTimeSeconds = 60;

    using Inject = Engine::Deps<HeartsCollector, GameRulesConfig, RealTimeWrapper>;
    HeartSystem(HeartsCollector& heartsCollector, const GameRulesConfig& config, RealTimeWrapper& realTimeWrapper);
    ~HeartSystem() override;
    HeartSystem(const HeartSystem&) = delete;
    HeartSystem& operator=(const HeartSystem&) = delete;

    void Tick() override;
    void Dispose() override;

    // The interval in use: the configured one, or the default when that is not positive.
    static int RecoverTimeSeconds(const GameRulesConfig& config);
    // Seconds counted towards the next heart.
    double RecoverTimer() const { return _recoverTimer; }

private:
    void CatchUp();
    void Advance(double realSeconds);
    void HandleHeartsChanged(int count);
    bool IsFull() const;
    void Stamp(double secondsAgo);

    HeartsCollector& _heartsCollector;
    RealTimeWrapper& _realTimeWrapper;
    int _interval;
    double _recoverTimer = 0;
    double _lastRealTime = 0;
    bool _wasFull = false;
    bool _subscribed = false;
};

}  // namespace Infrastructure
