#pragma once
#include "Engine/Ports/AnalyticsJsonLines.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The four answers to a tracking-authorisation request.
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

class ITrackingAuthorizationListener {
public:
    virtual ~ITrackingAuthorizationListener() = default;
    virtual void OnTrackingAuthorization(TrackingAuthorization status) = 0;
};

// A design-event analytics kit: events named by a colon-separated id, with an optional value.
// On platforms that ask for it, the user answers a tracking-authorisation request before Initialize.
class IDesignEventKit {
public:
    virtual ~IDesignEventKit() = default;
    // The answer comes later on the main thread, never inside this call. The listener must
    // stay alive until it has been answered.
    virtual void RequestTrackingAuthorization(ITrackingAuthorizationListener& listener) = 0;
    virtual void Initialize() = 0;
    virtual void DesignEvent(std::string_view eventId) = 0;
    virtual void DesignEvent(std::string_view eventId, double value) = 0;
};

// Writes each design event as a JSON line {"time", "name", "value" (when given)} to
// analytics-design.jsonl in a data folder. Events sent before Initialize are kept, with the time
// they were sent, and written by Initialize. Authorisation requests are answered on the next Poll
// (the runtime polls once a frame) with the answer given at construction.
class LocalDesignEventKit final : public IDesignEventKit {
public:
    static constexpr std::string_view FileName = "analytics-design.jsonl";

    explicit LocalDesignEventKit(const std::filesystem::path& dataFolder, TrackingAuthorization answer = TrackingAuthorization::Authorized);

    void RequestTrackingAuthorization(ITrackingAuthorizationListener& listener) override;
    void Initialize() override;
    void DesignEvent(std::string_view eventId) override;
    void DesignEvent(std::string_view eventId, double value) override;

    // Delivers the answers to requests made before this call.
    void Poll();
    bool IsInitialized() const { return _initialized; }
    std::size_t QueuedCount() const { return _queued.size(); }
    const std::filesystem::path& FilePath() const { return _file.Path(); }

private:
    struct Queued {
        std::string Time;
        std::string EventId;
        std::optional<double> Value;
    };
    void Send(std::string_view eventId, std::optional<double> value);
    void Write(const Queued& event);

    AnalyticsJsonLines _file;
    TrackingAuthorization _answer;
    bool _initialized = false;
    std::vector<Queued> _queued;
    std::vector<ITrackingAuthorizationListener*> _pending;
};

}  // namespace Engine
