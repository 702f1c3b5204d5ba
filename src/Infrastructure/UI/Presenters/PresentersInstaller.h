#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/UI/Presenters/TowerButtonPowerPresenter.h"

namespace Infrastructure {

// Binds the scene's presenter of the next tower's power (on the gameplay screen's spawn button).
class PresentersInstaller final : public IInstaller {
public:
    explicit PresentersInstaller(TowerButtonPowerPresenter& presenter) : towerButtonPowerPresenter(&presenter) {}
    void InstallBindings(Engine::Container& container) override {
        container.BindInstance<TowerButtonPowerPresenter>(*towerButtonPowerPresenter);
    }

    TowerButtonPowerPresenter* towerButtonPowerPresenter;
};

}  // namespace Infrastructure
