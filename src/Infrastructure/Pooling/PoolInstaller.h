#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Infrastructure/Pooling/PlainPool.h"

namespace Infrastructure {

// Binds the main scene's two pools, ready components of the scene.
class PoolInstaller final : public IInstaller {
public:
    PoolInstaller(PlainPool& plain, InjectedPool& injected) : plainPool(&plain), injectedPool(&injected) {}
    void InstallBindings(Engine::Container& container) override {
        container.BindInstance<PlainPool>(*plainPool);
        container.BindInstance<InjectedPool>(*injectedPool);
    }

    PlainPool* plainPool;
    InjectedPool* injectedPool;
};

}  // namespace Infrastructure
