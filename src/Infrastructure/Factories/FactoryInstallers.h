#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// Application-wide: the object factory, created at start.
class DIFactoryInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override { container.Bind<DIFactory>().NonLazy(); }
};

// Main scene: binds nothing; hands the scene's container to the factory.
class SceneFactoryInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override { container.Resolve<DIFactory>().SetSceneContainer(container); }
};

}  // namespace Infrastructure
