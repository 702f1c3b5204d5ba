#pragma once
#include "Engine/Ports/AnalyticsJsonLines.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// The answer of the event logger's dependency check.
enum class DependencyStatus { Available, Unavailable };

using EventParameterValue = std::variant<std::string, std::int64_t, double>;

struct EventParameter {
    std::string Name;
    EventParameterValue Value;
};

// An event-logging analytics kit: named events with named text, integer or real parameters. It must
// check its dependencies first and is usable once that check answers Available.
class IEventLoggerKit {
public:
    // The kit's own event for a session start, logged by its user once the kit is ready.
    static constexpr std::string_view LoginEvent = "login";

    virtual ~IEventLoggerKit() = default;
    // Checks (and repairs) what the kit needs. The answer comes later on the main thread, never
    // inside this call.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> onAnswer) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::span<const EventParameter> parameters) = 0;
};

// Writes each event as a JSON line {"time", "name", "parameters"} to analytics-events.jsonl in a
// data folder. The dependency check answers on the next Poll (the runtime polls once a frame) with
// the answer given at construction; the kit is ready from an Available answer on. Events logged
// while it is not ready are dropped with a warning, as its users are meant not to send them.
class LocalEventLoggerKit final : public IEventLoggerKit {
public:
    static constexpr std::string_view FileName = "analytics-events.jsonl";

    explicit LocalEventLoggerKit(const std::filesystem::path& dataFolder, DependencyStatus answer = DependencyStatus::Available);

    void CheckDependencies(std::function<void(DependencyStatus)> onAnswer) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const EventParameter> parameters) override;

    // Delivers the answers to checks asked before this call.
    void Poll();
    bool IsReady() const { return _ready; }
    const std::filesystem::path& FilePath() const { return _file.Path(); }

private:
    AnalyticsJsonLines _file;
    DependencyStatus _answer;
    bool _ready = false;
    std::vector<std::function<void(DependencyStatus)>> _pending;
};

}  // namespace Engine
