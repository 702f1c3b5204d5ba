#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"

namespace Engine {
class Container;
}

namespace Mechanics {
class GridObjectBase;
}

namespace Infrastructure {

class PowerUpMediator;

// On the template of an enemy that carries a power-up: its death by a kill sends the power-up.
class PowerUpDeathObserver : public Engine::Component {
public:
    // How many doublings of the next tower's power the power-up grants.
    int powerUpValue = 1;

    // Both are optional: a scene without them (unit tests) leaves the observer granting nothing.
    void Construct(Engine::Container& container);
    void InjectDependencies(Engine::Container& container) override;

protected:
    void Awake() override;
    void OnDestroy() override { _subscription.Disconnect(); }

private:
    void HandleDeath(Mechanics::GridObjectBase& unit);

    Engine::Ref<Mechanics::GridObjectBase> _gridObject;
    PowerUpMediator* _powerUpMediator = nullptr;
    ICoroutineHandler* _coroutineHandler = nullptr;
    Engine::ScopedConnection _subscription;
    bool _granted = false;
};

}  // namespace Infrastructure
