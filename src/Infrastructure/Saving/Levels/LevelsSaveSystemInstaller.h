/*
 * Binds LevelsSaveSystem to the ILevelsSaveSystem interface in the container, so consumers can
 * depend on the interface; the implementation loads stored progress when constructed.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/Saving/Levels/LevelsSaveSystem.h"

namespace Infrastructure {

class LevelsSaveSystemInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override { container.Bind<LevelsSaveSystem, ILevelsSaveSystem>(); }
};

}  // namespace Infrastructure
