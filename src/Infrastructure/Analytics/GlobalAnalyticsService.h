/*
 * Presents the two analytics back ends to the game as a single service. The constructor stores
 * them behind their common interface, the container's Initialize starts them through Init, and
 * later calls reach them through All. The back ends are referenced, not owned, so they must
 * outlive this object.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Container/Lifecycle.h"
#include "Infrastructure/Analytics/DesignEventAnalyticsService.h"
#include "Infrastructure/Analytics/EventLogAnalyticsService.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"

#include <array>
#include <functional>

namespace Infrastructure {

// Forwards every call to the design-event back end, then the event-logging one. Booster keys reach
// them lower-cased; rounds after 30 are not sent. Sends start_game once initialised.
class GlobalAnalyticsService final : public IAnalyticsService, public Engine::IInitializable {
public:
    static constexpr int MaxRoundSent = 30;

    using Inject = Engine::Deps<DesignEventAnalyticsService, EventLogAnalyticsService>;
    GlobalAnalyticsService(DesignEventAnalyticsService& designEvents, EventLogAnalyticsService& eventLog)
        : _analyticsServices{&designEvents, &eventLog} {}

    // Leads to the same Init that callers of the interface can reach; running it again would
    // initialise the back ends again and repeat start_game.
    void Initialize() override { Init(); }

    void Init() override;
    void LevelStatus(EventId eventId, int level) override;
    void NewEvent(EventId eventId) override;
    void BoosterClick(std::string_view boosterKey, float round, EventId eventId) override;
    void AddBoosterByCoin(std::string_view boosterKey, EventId eventId) override;
    void AddBoosterByAds(std::string_view boosterKey, EventId eventId) override;
    void RoundsUp(int currentRound, EventId eventId) override;

private:
    void All(const std::function<void(IAnalyticsService&)>& action);

    // The size must match the constructor's list: a larger one would leave a null entry, which All
    // dereferences.
    std::array<IAnalyticsService*, 2> _analyticsServices;
};

}  // namespace Infrastructure
