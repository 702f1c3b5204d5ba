#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// The spawners of the enemy phase.
class EnemySpawningInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
