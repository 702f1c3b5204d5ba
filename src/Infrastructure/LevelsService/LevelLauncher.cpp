/*
 * Turns a request to play a level into a move to another game state. An index is first resolved
 * through the level data provider, and both overloads meet in one check: with a heart to spend the
 * route enters level preparation, otherwise the more-hearts state.
 */
#include "Infrastructure/LevelsService/LevelLauncher.h"

#include "Engine/Core/Log.h"

namespace Infrastructure {

void LevelLauncher::TryStartLevel(int levelInConfigIndex) {
    const LevelConfigPtr level = _levelDataProvider.GetLevelByIndex(levelInConfigIndex);
    if (!level) {
        Engine::Log::Warning("[LevelLauncher] No level at index {0} of {1}; nothing starts", levelInConfigIndex,
                             _levelDataProvider.GetAllLevels().size());
        return;
    }
    TryStartLevel(level);
}

void LevelLauncher::TryStartLevel(const LevelConfigPtr& levelData) {
    if (!levelData) {
        Engine::Log::Warning("[LevelLauncher] No level to start");
        return;
    }
    if (_heartsCollector.HasCanSpend(1)) {
        LaunchLevel(levelData);
    } else {
        _route.EnterMoreHearts();
    }
}

void LevelLauncher::LaunchLevel(const LevelConfigPtr& levelData) { _route.EnterLevelPreparation(levelData); }

}  // namespace Infrastructure
