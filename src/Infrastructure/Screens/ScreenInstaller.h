/*
 * Binds the screen service to its interface and registers the scene's existing HUDContainer, which
 * the service's constructor takes.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/Screens/HUDContainer.h"
#include "Infrastructure/Screens/ScreenService.h"

namespace Infrastructure {

class ScreenInstaller final : public IInstaller {
public:
    explicit ScreenInstaller(HUDContainer& hud) : hudContainer(&hud) {}
    void InstallBindings(Engine::Container& container) override {
        container.Bind<ScreenService, IScreenService>().NonLazy();
        container.BindInstance<HUDContainer>(*hudContainer);
    }

    // Not owned; it must still be alive when InstallBindings dereferences it.
    HUDContainer* hudContainer;
};

}  // namespace Infrastructure
