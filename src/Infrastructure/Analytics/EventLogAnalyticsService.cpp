/*
 * Turns the game's analytics calls into named events for the event logger kit. The typed methods
 * pack their arguments into a parameter array on the stack and hand it to a LogEvent overload,
 * which sends only when there is a kit and the check started by Init has come back Available. Init
 * therefore has to run first: an event logged before the answer is lost, not queued.
 */
#include "Infrastructure/Analytics/EventLogAnalyticsService.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <string>

namespace Infrastructure {

void EventLogAnalyticsService::Init() {
    if (!_kit) return;
    // The callback holds a weak handle instead of this. _self is the only lasting owner, so lock()
    // fails once the service is destroyed and a late answer touches nothing.
    std::weak_ptr<EventLogAnalyticsService*> self = _self;
    _kit->CheckDependencies([self](Engine::DependencyStatus status) {
        auto alive = self.lock();
        if (!alive || status != Engine::DependencyStatus::Available) return;
        EventLogAnalyticsService& service = **alive;
        service._isInit = true;
        // Goes straight to the kit, and only after an Available answer, since that is what opens
        // the other calls.
        service._kit->LogEvent(Engine::IEventLoggerKit::LoginEvent);
    });
}

void EventLogAnalyticsService::LogEvent(EventId eventName) { LogEvent(EventIdNames().Name(eventName)); }

void EventLogAnalyticsService::LogEvent(std::string_view eventName) {
    if (_isInit && _kit) _kit->LogEvent(eventName);
}

void EventLogAnalyticsService::LogEvent(EventId eventName, std::span<const Engine::EventParameter> parameters) {
    if (_isInit && _kit) _kit->LogEvent(EventIdNames().Name(eventName), parameters);
}

void EventLogAnalyticsService::LevelStatus(EventId eventId, int level) {
    const std::array parameters{Engine::EventParameter{"level", std::int64_t{level}}};
    LogEvent(eventId, parameters);
}

void EventLogAnalyticsService::NewEvent(EventId eventId) { LogEvent(eventId); }

void EventLogAnalyticsService::BoosterClick(std::string_view boosterKey, float round, EventId eventId) {
    const std::array parameters{Engine::EventParameter{"booster", std::string(boosterKey)},
                                Engine::EventParameter{"round", static_cast<double>(round)}};
    LogEvent(eventId, parameters);
}

void EventLogAnalyticsService::AddBoosterByCoin(std::string_view boosterKey, EventId eventId) {
    const std::array parameters{Engine::EventParameter{"booster", std::string(boosterKey)}};
    LogEvent(eventId, parameters);
}

void EventLogAnalyticsService::AddBoosterByAds(std::string_view boosterKey, EventId eventId) {
    const std::array parameters{Engine::EventParameter{"booster", std::string(boosterKey)}};
    LogEvent(eventId, parameters);
}

void EventLogAnalyticsService::RoundsUp(int currentRound, EventId eventId) {
    // The round becomes part of the event name, not a parameter: rounds_up with round 12 is sent
    // as rounds_up_12.
    LogEvent(fmt::format("{0}_{1}", EventIdNames().Name(eventId), currentRound));
}

void EventLogAnalyticsService::AdsEvent(std::string_view result, std::string_view adType, std::string_view provider, EventId eventId) {
    const std::array parameters{
        Engine::EventParameter{"result", std::string(result)}, Engine::EventParameter{"adType", std::string(adType)},
        Engine::EventParameter{"provider", std::string(provider)}, Engine::EventParameter{"adPlacement", std::string(provider)}};
    LogEvent(eventId, parameters);
}

}  // namespace Infrastructure
