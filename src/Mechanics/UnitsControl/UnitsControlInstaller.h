#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Mechanics {

// The tower and enemy controllers of the enemy phase.
class UnitsControlInstaller final : public Infrastructure::IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Mechanics
