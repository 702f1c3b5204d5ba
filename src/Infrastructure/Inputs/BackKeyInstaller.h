#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/Inputs/BackKeyHandler.h"

namespace Infrastructure {

// The back key's handler, ticked every frame while the scene lives, over the global machine.
class BackKeyInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override { container.Bind<BackKeyHandler>(); }
};

}  // namespace Infrastructure
