#pragma once
#include "Engine/Core/Event.h"

namespace Mechanics {

// The power of the next tower the player places: 1 at first, doubled by power-ups up to MaxPower,
// back to 1 after every successful action and at the start of every enemy phase.
class NextTowerPowerModel {
public:
    static constexpr int MaxPower = 128;

    NextTowerPowerModel() { Reset(); }

    int CurrentPower() const { return _currentPower; }

    // CurrentPower = min(amount, MaxPower); both events are raised even when nothing changed.
    void SetPower(int amount);
    void IncreasePower() { SetPower(_currentPower * 2); }
    void Reset() { SetPower(1); }

    Engine::EventSource<> OnPowerChanged;
    Engine::EventSource<int> OnSetPower;

private:
    int _currentPower = 1;
};

}  // namespace Mechanics
