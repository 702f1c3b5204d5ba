/*
 * Creates the two local analytics kits over a data folder and passes the polling on to them.
 */
#include "Infrastructure/Analytics/AnalyticsKits.h"

namespace Infrastructure {

AnalyticsKits::AnalyticsKits(const std::filesystem::path& dataFolder, Engine::DependencyStatus eventLogAnswer) {
    // Both pointers then stay null, which is why Poll tests each one.
    if (dataFolder.empty()) return;
    _design = std::make_unique<Engine::LocalDesignEventKit>(dataFolder);
    _eventLog = std::make_unique<Engine::LocalEventLoggerKit>(dataFolder, eventLogAnswer);
}

void AnalyticsKits::Poll() {
    if (_design) _design->Poll();
    if (_eventLog) _eventLog->Poll();
}

}  // namespace Infrastructure
