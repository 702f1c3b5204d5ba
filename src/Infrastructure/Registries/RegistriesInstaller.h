/*
 * Lets the container supply the unit registry under its own type; the registry needs no instance
 * made here.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"

namespace Infrastructure {

class RegistriesInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override { container.Bind<GridObjectRegistry>(); }
};

}  // namespace Infrastructure
