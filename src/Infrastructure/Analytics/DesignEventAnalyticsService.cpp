/*
 * Builds design event names and hands them to the kit; without a kit the calls do nothing. The
 * part before the colon is the event's name from the table, the part after it a booster key or a
 * round number.
 */
#include "Infrastructure/Analytics/DesignEventAnalyticsService.h"

#include <fmt/format.h>

namespace Infrastructure {

// This build runs on no platform that asks for tracking authorisation: the kit starts at once.
void DesignEventAnalyticsService::Init() {
    if (_kit) _kit->Initialize();
}

void DesignEventAnalyticsService::NewEvent(EventId eventId) {
    if (_kit) _kit->DesignEvent(EventIdNames().Name(eventId));
}

void DesignEventAnalyticsService::BoosterClick(std::string_view boosterKey, float round, EventId eventId) {
    // For click_on_booster with the key freeze in round 7, the name is click_on_booster:freeze and
    // 7 goes along as the value.
    if (_kit) _kit->DesignEvent(fmt::format("{0}:{1}", EventIdNames().Name(eventId), boosterKey), round);
}

void DesignEventAnalyticsService::AddBoosterByCoin(std::string_view boosterKey, EventId eventId) {
    if (_kit) _kit->DesignEvent(fmt::format("{0}:{1}", EventIdNames().Name(eventId), boosterKey));
}

void DesignEventAnalyticsService::AddBoosterByAds(std::string_view boosterKey, EventId eventId) {
    if (_kit) _kit->DesignEvent(fmt::format("{0}:{1}", EventIdNames().Name(eventId), boosterKey));
}

void DesignEventAnalyticsService::RoundsUp(int currentRound, EventId eventId) {
    // Here the round is part of the name, as in rounds_up:7, so each round is an event of its own.
    if (_kit) _kit->DesignEvent(fmt::format("{0}:{1}", EventIdNames().Name(eventId), currentRound));
}

}  // namespace Infrastructure
