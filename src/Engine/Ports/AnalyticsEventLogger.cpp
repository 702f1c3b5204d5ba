/*
 * Logs named events with typed parameters to a local file once a dependency check has succeeded.
 * Checks collect in a list that Poll answers, and an Available answer is what opens LogEvent.
 */
#include "Engine/Ports/AnalyticsEventLogger.h"

#include "Engine/Core/Log.h"

#include <nlohmann/json.hpp>

namespace Engine {

LocalEventLoggerKit::LocalEventLoggerKit(const std::filesystem::path& dataFolder, DependencyStatus answer)
    : _file(dataFolder / FileName), _answer(answer) {}

void LocalEventLoggerKit::CheckDependencies(std::function<void(DependencyStatus)> onAnswer) { _pending.push_back(std::move(onAnswer)); }

void LocalEventLoggerKit::Poll() {
    // Answers asked for while answering wait for the next poll.
    auto answering = std::move(_pending);
    _pending.clear();
    for (auto& onAnswer : answering) {
        // Readiness is set before the callback runs, so the callback can log its first event
        // straight away. Later checks do not repeat the ready line.
        if (_answer == DependencyStatus::Available && !_ready) {
            _ready = true;
            Log::Info("[Analytics] Event logger ready");
        } else if (_answer != DependencyStatus::Available) {
            Log::Warning("[Analytics] Event logger dependencies unavailable");
        }
        if (onAnswer) onAnswer(_answer);
    }
}

void LocalEventLoggerKit::LogEvent(std::string_view name) { LogEvent(name, {}); }

void LocalEventLoggerKit::LogEvent(std::string_view name, std::span<const EventParameter> parameters) {
    if (!_ready) {
        Log::Warning("[Analytics] Event {0} dropped: the event logger is not ready", name);
        return;
    }
    // Starting from an explicit object makes an event without parameters write {} rather than
    // null.
    nlohmann::json values = nlohmann::json::object();
    // The visit keeps each value's own JSON type: text, integer or real. When a name occurs twice,
    // the last value wins.
    for (const EventParameter& p : parameters) std::visit([&](const auto& v) { values[p.Name] = v; }, p.Value);
    _file.Append({{"time", AnalyticsTimestamp()}, {"name", name}, {"parameters", std::move(values)}});
}

}  // namespace Engine
