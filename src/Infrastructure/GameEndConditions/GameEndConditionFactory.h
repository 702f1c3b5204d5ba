#pragma once
#include "Infrastructure/GameEndConditions/GameEndConditionSet.h"
#include "Infrastructure/LevelsService/GameEndConditionData.h"
#include "Infrastructure/LevelsService/LevelConfigData.h"

#include <memory>

namespace Infrastructure {

// Turns a level's authored end conditions into live condition objects.
class GameEndConditionFactory {
public:
    GameEndConditionFactory() = delete;

    // nullptr (logged) for a kind it does not know.
    static std::shared_ptr<IGameEndCondition> Create(const GameEndConditionData& data);
    // The level's two lists; an absent list is an empty one.
    static GameEndConditionSet ForLevel(const LevelConfigData& level);
};

}  // namespace Infrastructure
