#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"

namespace Infrastructure {

class IAnalyticsService;

// Counts the turns of a level, ten to a round, and announces every new round.
class TurnsAccountant {
public:
    using Inject = Engine::Deps<Engine::Container>;
    // Each new round goes to the analytics port as rounds_up, when one is bound (boards in tests
    // often have none).
    explicit TurnsAccountant(Engine::Container& container);
    explicit TurnsAccountant(IAnalyticsService* analyticsService = nullptr);

    static constexpr int DefaultTurnsPerRound = 10;

    int TurnsPerRound() const { return _turnsPerRound; }
    int CurrentTurn() const { return _currentTurn; }
    int CurrentRound() const { return _currentRound; }

    // Turn 0, round 0.
    void Reset();
    void AddRound(int round);
    // Past the end of a round the turn restarts at 1 and one round is added, whatever the excess.
    void AddTurn(int amount);

    Engine::OwnedEvent<TurnsAccountant, int> OnSetNewTurn;
    Engine::OwnedEvent<TurnsAccountant> OnTurnChanged;
    Engine::OwnedEvent<TurnsAccountant> OnRoundChanged;

private:
    void RaiseTurn();

    int _turnsPerRound = DefaultTurnsPerRound;
    int _currentTurn = 0;
    int _currentRound = 0;
    IAnalyticsService* _analyticsService = nullptr;
};

}  // namespace Infrastructure
