/*
 * Records design events to a local file and plays the part of the tracking-authorisation prompt.
 * An event is stamped when it is sent, then either written or held in a queue until Initialize
 * flushes it.
 */
#include "Engine/Ports/AnalyticsDesignEvents.h"

#include "Engine/Core/Log.h"

#include <nlohmann/json.hpp>

namespace Engine {

LocalDesignEventKit::LocalDesignEventKit(const std::filesystem::path& dataFolder, TrackingAuthorization answer)
    : _file(dataFolder / FileName), _answer(answer) {}

void LocalDesignEventKit::RequestTrackingAuthorization(ITrackingAuthorizationListener& listener) { _pending.push_back(&listener); }

void LocalDesignEventKit::Poll() {
    // The list is moved out first, so a listener that asks again while being answered joins a
    // fresh list and waits for the next poll, and the loop's vector does not change under it.
    auto answering = std::move(_pending);
    _pending.clear();
    for (auto* listener : answering) listener->OnTrackingAuthorization(_answer);
}

void LocalDesignEventKit::Initialize() {
    if (_initialized) return;
    _initialized = true;
    Log::Info("[Analytics] Design events ready");
    // Queued events go out in the order they were sent, each with its original time.
    auto queued = std::move(_queued);
    _queued.clear();
    for (const Queued& event : queued) Write(event);
}

void LocalDesignEventKit::DesignEvent(std::string_view eventId) { Send(eventId, std::nullopt); }

void LocalDesignEventKit::DesignEvent(std::string_view eventId, double value) { Send(eventId, value); }

void LocalDesignEventKit::Send(std::string_view eventId, std::optional<double> value) {
    Queued event{AnalyticsTimestamp(), std::string(eventId), value};
    if (_initialized)
        Write(event);
    else
        _queued.push_back(std::move(event));
}

void LocalDesignEventKit::Write(const Queued& event) {
    nlohmann::json line = {{"time", event.Time}, {"name", event.EventId}};
    if (event.Value) line["value"] = *event.Value;
    _file.Append(line);
}

}  // namespace Engine
