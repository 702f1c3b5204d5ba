#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Analytics/AnalyticsKits.h"
#include "Infrastructure/Analytics/GlobalAnalyticsService.h"
#include "Infrastructure/Injection/IInstaller.h"

#include <filesystem>

namespace Infrastructure {

// The analytics port over the local kits of the data folder (none without a folder).
class AnalyticInstaller final : public IInstaller {
public:
    explicit AnalyticInstaller(const std::filesystem::path& dataFolder) : _kits(dataFolder) {}
    void InstallBindings(Engine::Container& container) override {
        container.BindInstance<AnalyticsKits>(_kits);
        container.Bind<AnalyticsKitsPoller>();
        container.Bind<EventLogAnalyticsService>();
        container.Bind<DesignEventAnalyticsService>();
        container.Bind<GlobalAnalyticsService, IAnalyticsService, GlobalAnalyticsService>();
    }

private:
    AnalyticsKits _kits;
};

}  // namespace Infrastructure
