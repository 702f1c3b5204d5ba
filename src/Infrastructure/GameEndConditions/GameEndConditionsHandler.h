#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Container/Lifecycle.h"
#include "Infrastructure/GameEndConditions/GameEndConditionSet.h"
#include "Infrastructure/GameEndConditions/GameResult.h"

namespace Infrastructure {

// Holds the conditions of the level in play and tells whether it goes on, is won or is lost.
// Victory is tested before defeat; the first passed condition decides.
class GameEndConditionsHandler final : public Engine::IDisposable {
public:
    using Inject = Engine::Deps<Engine::Container>;
    explicit GameEndConditionsHandler(Engine::Container& container) : _container(container) {}

    // Replaces the conditions and lets each fetch its services.
    void SetConditions(const GameEndConditionSet& set);
    GameResult CheckConditions();
    void Cleanup();
    void Dispose() override { Cleanup(); }

    const GameEndConditionList& VictoryConditions() const { return _victoryConditions; }
    const GameEndConditionList& DefeatConditions() const { return _defeatConditions; }

private:
    // Logs the end once per set of conditions.
    void TriggerEnd(GameResult result);

    GameEndConditionList _victoryConditions;
    GameEndConditionList _defeatConditions;
    bool _gameEnded = false;
    Engine::Container& _container;
};

}  // namespace Infrastructure
