#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"

#include <cstdint>

namespace Mechanics {
class GridObjectBase;
}

namespace Infrastructure {

class TotalScore;
class TurnsAccountant;

// The score of the level in play: every unit death pays its start power times the round factor,
// and the same gain goes to the total score.
class ScoreAccountant {
public:
    using Inject = Engine::Deps<TurnsAccountant, TotalScore>;
    ScoreAccountant(TurnsAccountant& turnsAccountant, TotalScore& totalScore);
    ~ScoreAccountant();
    ScoreAccountant(const ScoreAccountant&) = delete;
    ScoreAccountant& operator=(const ScoreAccountant&) = delete;

    int CurrentScore() const { return _currentScore; }

    // Score 0; no event.
    void Reset() { _currentScore = 0; }
    void HandleSlaughter(Mechanics::GridObjectBase& gridObject);
    void AddScore(int amount);

    // enemyLevel * max(1, currentRound / 3) * 10, saturating instead of overflowing.
    static int CalculateScoreGain(int enemyLevel, int currentRound);

    Engine::OwnedEvent<ScoreAccountant, int> OnSetNewScore;
    Engine::OwnedEvent<ScoreAccountant> OnScoreChanged;

private:
    TurnsAccountant& _turnsAccountant;
    TotalScore& _totalScore;
    int _currentScore = 0;
    // The death event is process-wide; a gone accountant must not stay on it.
    Engine::ScopedConnection _deathSubscription;
};

}  // namespace Infrastructure
