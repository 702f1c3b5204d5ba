#pragma once
#include "Engine/Core/Event.h"

namespace Mechanics {

// The power of the next tower the player places: 1 at first, doubled by power-ups up to MaxPower,
// back to 1 after every successful action and at the start of every enemy phase. A power-up that
// arrives after the player's action (a booster's flight landing in the wait before the enemy
// phase) is kept for the next tower: the enemy phase's reset only clears power from before it.
class NextTowerPowerModel {
public:
    static constexpr int MaxPower = 128;

    NextTowerPowerModel() { Reset(); }

    int CurrentPower() const { return _currentPower; }

    // CurrentPower = min(amount, MaxPower); both events are raised even when nothing changed.
    void SetPower(int amount);
    void IncreasePower() {
        _raisedSinceAction = true;
        SetPower(_currentPower * 2);
    }
    // A new level: everything back to 1.
    void Reset() {
        _raisedSinceAction = false;
        SetPower(1);
    }
    // The player's action used the power.
    void ResetAfterAction() { Reset(); }
    // The enemy phase begins: back to 1 unless a power-up came after the last action.
    void ResetForEnemyPhase() {
        if (!_raisedSinceAction) SetPower(1);
    }

    Engine::EventSource<> OnPowerChanged;
    Engine::EventSource<int> OnSetPower;

private:
    int _currentPower = 1;
    bool _raisedSinceAction = false;
};

}  // namespace Mechanics
