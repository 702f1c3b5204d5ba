#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/StateMachines/StateButtons/StateAssetMapper.h"

#include <vector>

namespace Infrastructure {

// Binds the global states' names for the state buttons of the scene's screens.
class StateButtonsInstaller final : public IInstaller {
public:
    explicit StateButtonsInstaller(std::vector<StateInfo> globalStates) : _mapper(std::move(globalStates)) {}
    void InstallBindings(Engine::Container& container) override { container.BindInstance<StateAssetMapper>(_mapper); }

private:
    StateAssetMapper _mapper;
};

}  // namespace Infrastructure
