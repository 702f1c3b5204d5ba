#pragma once
#include "Infrastructure/GameEndConditions/IGameEndCondition.h"

namespace Infrastructure {

// The pair of lists level preparation hands to the handler; each list is copied.
class GameEndConditionSet {
public:
    GameEndConditionSet() = default;
    GameEndConditionSet(const GameEndConditionList& victoryConditions, const GameEndConditionList& defeatConditions)
        : _victoryConditions(victoryConditions), _defeatConditions(defeatConditions) {}

    const GameEndConditionList& VictoryConditions() const { return _victoryConditions; }
    const GameEndConditionList& DefeatConditions() const { return _defeatConditions; }

private:
    GameEndConditionList _victoryConditions;
    GameEndConditionList _defeatConditions;
};

}  // namespace Infrastructure
