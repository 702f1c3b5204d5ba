/*
 * Fans each analytics call out to the back ends, one after the other in array order. Booster keys
 * and the round limit are dealt with here, before the fan-out, so the back ends receive the same
 * values.
 */
#include "Infrastructure/Analytics/GlobalAnalyticsService.h"

#include <string>

namespace Infrastructure {
namespace {

// Changes only ASCII A to Z, whatever the locale; other bytes pass through. DoubleAttack becomes
// doubleattack.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

void GlobalAnalyticsService::All(const std::function<void(IAnalyticsService&)>& action) {
    for (IAnalyticsService* service : _analyticsServices) action(*service);
}

void GlobalAnalyticsService::Init() {
    All([](IAnalyticsService& service) { service.Init(); });
    // Must follow the loop above, since a back end can send only once it is initialised. The
    // event-logging one passes this on only if its kit has already answered Available.
    NewEvent(EventId::start_game);
}

void GlobalAnalyticsService::LevelStatus(EventId eventId, int level) {
    All([&](IAnalyticsService& service) { service.LevelStatus(eventId, level); });
}

void GlobalAnalyticsService::NewEvent(EventId eventId) {
    All([&](IAnalyticsService& service) { service.NewEvent(eventId); });
}

void GlobalAnalyticsService::BoosterClick(std::string_view boosterKey, float round, EventId eventId) {
    // The back ends get a view of this local copy, which is valid only until the call returns.
    const std::string key = Lower(boosterKey);
    All([&](IAnalyticsService& service) { service.BoosterClick(key, round, eventId); });
}

void GlobalAnalyticsService::AddBoosterByCoin(std::string_view boosterKey, EventId eventId) {
    const std::string key = Lower(boosterKey);
    All([&](IAnalyticsService& service) { service.AddBoosterByCoin(key, eventId); });
}

void GlobalAnalyticsService::AddBoosterByAds(std::string_view boosterKey, EventId eventId) {
    const std::string key = Lower(boosterKey);
    All([&](IAnalyticsService& service) { service.AddBoosterByAds(key, eventId); });
}

void GlobalAnalyticsService::RoundsUp(int currentRound, EventId eventId) {
    // Round 30 is still sent, round 31 is not.
    if (currentRound > MaxRoundSent) return;
    All([&](IAnalyticsService& service) { service.RoundsUp(currentRound, eventId); });
}

}  // namespace Infrastructure
