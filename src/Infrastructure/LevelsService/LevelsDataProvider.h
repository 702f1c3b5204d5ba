/*
 * Gives the rest of the game read access to the catalogue through the ILevelDataProvider
 * interface. It keeps a reference and copies nothing, so the LevelsConfig must outlive it and
 * later changes to it show at once.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/LevelsService/ILevelDataProvider.h"
#include "Infrastructure/LevelsService/LevelsConfig.h"

namespace Infrastructure {

class LevelsDataProvider final : public ILevelDataProvider {
public:
    using Inject = Engine::Deps<LevelsConfig>;
    explicit LevelsDataProvider(LevelsConfig& levelsConfig) : _levelsConfig(levelsConfig) {}

    LevelConfigPtr GetLevelByIndex(int index) const override { return _levelsConfig.GetLevelByIndex(index); }
    const std::vector<LevelConfigPtr>& GetAllLevels() const override { return _levelsConfig.AllLevels(); }

private:
    LevelsConfig& _levelsConfig;
};

}  // namespace Infrastructure
