#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/Inputs/MobileInputHandler.h"

namespace Infrastructure {

// The touch handler, ticked every frame while the scene lives.
class InputInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override { container.Bind<MobileInputHandler, IInputHandler>(); }
};

}  // namespace Infrastructure
