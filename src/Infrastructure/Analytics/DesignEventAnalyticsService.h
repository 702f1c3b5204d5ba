/*
 * Adapts the common analytics interface to the design-event kit. The kit pointer is fetched once,
 * at construction, and may be null, so the methods test it before use. AnalyticsKits owns the kit
 * and must outlive this service.
 */
#pragma once
#include "Infrastructure/Analytics/AnalyticsKits.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"

namespace Infrastructure {

// Each call becomes one design event "<event>" or "<event>:<detail>", sent without a readiness test.
class DesignEventAnalyticsService final : public IAnalyticsService {
public:
    using Inject = Engine::Deps<AnalyticsKits>;
    explicit DesignEventAnalyticsService(AnalyticsKits& kits) : _kit(kits.Design()) {}

    void Init() override;
    // Level status has no design event: the call is accepted and nothing is sent.
    void LevelStatus(EventId eventId, int level) override {}
    void NewEvent(EventId eventId) override;
    void BoosterClick(std::string_view boosterKey, float round, EventId eventId) override;
    void AddBoosterByCoin(std::string_view boosterKey, EventId eventId) override;
    void AddBoosterByAds(std::string_view boosterKey, EventId eventId) override;
    void RoundsUp(int currentRound, EventId eventId) override;

private:
    Engine::IDesignEventKit* _kit;
};

}  // namespace Infrastructure
