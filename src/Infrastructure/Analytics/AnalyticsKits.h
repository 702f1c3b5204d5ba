#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Container/Lifecycle.h"
#include "Engine/Ports/AnalyticsDesignEvents.h"
#include "Engine/Ports/AnalyticsEventLogger.h"

#include <filesystem>
#include <memory>

namespace Infrastructure {

// The two local analytics kits, writing JSON lines into the data folder. Without a data folder
// (an in-memory store) there are no kits and the back ends send nothing.
class AnalyticsKits {
public:
    // The event logger's dependency check answers `eventLogAnswer` (Unavailable in tests of a kit
    // that never becomes ready).
    explicit AnalyticsKits(const std::filesystem::path& dataFolder,
                           Engine::DependencyStatus eventLogAnswer = Engine::DependencyStatus::Available);

    Engine::IDesignEventKit* Design() { return _design.get(); }
    Engine::IEventLoggerKit* EventLog() { return _eventLog.get(); }
    // Delivers the kits' answers; once a frame.
    void Poll();

private:
    std::unique_ptr<Engine::LocalDesignEventKit> _design;
    std::unique_ptr<Engine::LocalEventLoggerKit> _eventLog;
};

class AnalyticsKitsPoller final : public Engine::ITickable {
public:
    using Inject = Engine::Deps<AnalyticsKits>;
    explicit AnalyticsKitsPoller(AnalyticsKits& kits) : _kits(kits) {}
    void Tick() override { _kits.Poll(); }

private:
    AnalyticsKits& _kits;
};

}  // namespace Infrastructure
