#pragma once
#include "Infrastructure/Analytics/EventId.h"

#include <string_view>

namespace Infrastructure {

// Every analytics event of the game. Calls never fail towards the game. Booster keys are the
// booster's member name; the global service lower-cases them for the back ends.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void Init() = 0;
    virtual void LevelStatus(EventId eventId, int level) = 0;
    virtual void NewEvent(EventId eventId) = 0;
    virtual void BoosterClick(std::string_view boosterKey, float round, EventId eventId) = 0;
    virtual void AddBoosterByCoin(std::string_view boosterKey, EventId eventId) = 0;
    virtual void AddBoosterByAds(std::string_view boosterKey, EventId eventId) = 0;
    virtual void RoundsUp(int currentRound, EventId eventId) = 0;
};

}  // namespace Infrastructure
