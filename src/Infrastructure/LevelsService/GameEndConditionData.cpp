/*
 * Ties each end-condition kind to its class name in one table, built on the first call and
 * returned by reference.
 */
#include "Infrastructure/LevelsService/GameEndConditionData.h"

namespace Infrastructure {

const Engine::EnumTable<GameEndConditionKind>& GameEndConditionKindNames() {
    static const Engine::EnumTable<GameEndConditionKind> names{
        {GameEndConditionKind::RoundPassed, "RoundPassedCondition"},
        {GameEndConditionKind::EnemyReachedPlayer, "EnemyReachedPlayerCondition"},
    };
    return names;
}

}  // namespace Infrastructure
