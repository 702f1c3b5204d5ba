#pragma once
#include "Engine/Data/EnumTable.h"

namespace Infrastructure {

// The condition classes a level may name. The table's names are the class names, which is how
// level files say which class an entry is.
enum class GameEndConditionKind {
    RoundPassed = 0,         // RoundPassedCondition: the round has passed targetRound
    EnemyReachedPlayer = 1,  // EnemyReachedPlayerCondition: an enemy stands in a buildable cell
};

const Engine::EnumTable<GameEndConditionKind>& GameEndConditionKindNames();

// One authored end condition: its class and that class's authored fields. The end-condition
// handler turns these into live condition objects when a level is prepared.
struct GameEndConditionData {
    GameEndConditionKind Kind = GameEndConditionKind::RoundPassed;
    int TargetRound = 5;  // RoundPassedCondition only
};

}  // namespace Infrastructure
