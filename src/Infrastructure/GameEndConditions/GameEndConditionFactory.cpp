/*
 * Builds the victory and defeat conditions of a level from its data. The objects come out without
 * their services, so Init must be called on each before it can pass.
 */
#include "Infrastructure/GameEndConditions/GameEndConditionFactory.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/GameEndConditions/EnemyReachedPlayerCondition.h"
#include "Infrastructure/GameEndConditions/RoundPassedCondition.h"

namespace Infrastructure {

namespace {

GameEndConditionList CreateAll(const std::optional<std::vector<GameEndConditionData>>& entries) {
    GameEndConditionList conditions;
    if (!entries) return conditions;
    conditions.reserve(entries->size());
    // An unknown kind leaves a null entry in the list, so whoever walks the list has to test each
    // pointer.
    for (const GameEndConditionData& data : *entries) conditions.push_back(GameEndConditionFactory::Create(data));
    return conditions;
}

}  // namespace

std::shared_ptr<IGameEndCondition> GameEndConditionFactory::Create(const GameEndConditionData& data) {
    switch (data.Kind) {
        case GameEndConditionKind::RoundPassed: return std::make_shared<RoundPassedCondition>(data.TargetRound);
        case GameEndConditionKind::EnemyReachedPlayer: return std::make_shared<EnemyReachedPlayerCondition>();
    }
    // Reached when the stored value matches no case above, which an enum cast from a number can
    // do.
    Engine::Log::Error("[GameEndConditionFactory] Unknown condition kind {0}", static_cast<int>(data.Kind));
    return nullptr;
}

GameEndConditionSet GameEndConditionFactory::ForLevel(const LevelConfigData& level) {
    return GameEndConditionSet(CreateAll(level.VictoryConditions), CreateAll(level.DefeatConditions));
}

}  // namespace Infrastructure
