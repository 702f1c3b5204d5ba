#pragma once
#include "Infrastructure/Analytics/AnalyticsKits.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"

#include <memory>
#include <span>
#include <string_view>

namespace Infrastructure {

// Each call becomes one named event with parameters. Until the kit has answered its dependency
// check with Available, every event is dropped; any other answer leaves it so for the run.
class EventLogAnalyticsService final : public IAnalyticsService {
public:
    using Inject = Engine::Deps<AnalyticsKits>;
    explicit EventLogAnalyticsService(AnalyticsKits& kits) : _kit(kits.EventLog()) {}
    EventLogAnalyticsService(const EventLogAnalyticsService&) = delete;
    EventLogAnalyticsService& operator=(const EventLogAnalyticsService&) = delete;

    void Init() override;
    void LevelStatus(EventId eventId, int level) override;
    void NewEvent(EventId eventId) override;
    void BoosterClick(std::string_view boosterKey, float round, EventId eventId) override;
    void AddBoosterByCoin(std::string_view boosterKey, EventId eventId) override;
    void AddBoosterByAds(std::string_view boosterKey, EventId eventId) override;
    void RoundsUp(int currentRound, EventId eventId) override;

    void LogEvent(EventId eventName);
    void LogEvent(std::string_view eventName);
    void LogEvent(EventId eventName, std::span<const Engine::EventParameter> parameters);
    void AdsEvent(std::string_view result, std::string_view adType, std::string_view provider, EventId eventId);

    bool IsInit() const { return _isInit; }

private:
    Engine::IEventLoggerKit* _kit;
    bool _isInit = false;
    // The kit's answer may come after this service is gone.
    std::shared_ptr<EventLogAnalyticsService*> _self = std::make_shared<EventLogAnalyticsService*>(this);
};

}  // namespace Infrastructure
