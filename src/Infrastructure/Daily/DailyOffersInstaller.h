/*
 * Binds the daily offers invoker to its own class, so code that starts the offers gets it from the
 * container.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Daily/DailyOffersInvoker.h"
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

class DailyOffersInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override { container.Bind<DailyOffersInvoker>(); }
};

}  // namespace Infrastructure
