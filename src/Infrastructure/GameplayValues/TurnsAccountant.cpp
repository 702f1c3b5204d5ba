/*
 * Keeps the turn and round counters and raises events after changing them. A round change is
 * announced and reported before the turn events of the same step.
 */
#include "Infrastructure/GameplayValues/TurnsAccountant.h"

#include "Infrastructure/Analytics/IAnalyticsService.h"

namespace Infrastructure {

TurnsAccountant::TurnsAccountant(Engine::Container& container) : TurnsAccountant(container.TryResolve<IAnalyticsService>()) {}

TurnsAccountant::TurnsAccountant(IAnalyticsService* analyticsService) : _analyticsService(analyticsService) { Reset(); }

void TurnsAccountant::Reset() {
    _currentTurn = 0;
    _currentRound = 0;
    RaiseTurn();
}

void TurnsAccountant::AddRound(int round) {
    _currentRound += round;
    RaiseTurn();
}

void TurnsAccountant::AddTurn(int amount) {
    _currentTurn += amount;
    // With ten turns per round, 9 plus 1 stays at turn 10; one more makes 11, which becomes turn 1
    // of the next round.
    if (_currentTurn > _turnsPerRound) {
        _currentTurn = 1;
        _currentRound += 1;
        OnRoundChanged.Raise();
        if (_analyticsService) _analyticsService->RoundsUp(_currentRound, EventId::rounds_up);
    }
    RaiseTurn();
}

void TurnsAccountant::RaiseTurn() {
    OnTurnChanged.Raise();
    OnSetNewTurn.Raise(_currentTurn);
}

}  // namespace Infrastructure
