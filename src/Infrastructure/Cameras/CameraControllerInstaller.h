#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Cameras/CameraController.h"
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// The camera shake service, one instance bound to its own class.
class CameraControllerInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override { container.Bind<CameraController>(); }
};

}  // namespace Infrastructure
