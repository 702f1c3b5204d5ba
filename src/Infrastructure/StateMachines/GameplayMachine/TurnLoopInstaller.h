#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// What the units need of the turn loop (the phase-end event of the gameplay state).
class TurnLoopInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
