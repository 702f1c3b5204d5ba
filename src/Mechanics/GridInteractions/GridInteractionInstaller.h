#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Mechanics {

// The player's tower actions: the interactor (as IGridInteractor only), the resolver, the next
// tower's power, the three executors and the board clearing.
class GridInteractionInstaller final : public Infrastructure::IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Mechanics
