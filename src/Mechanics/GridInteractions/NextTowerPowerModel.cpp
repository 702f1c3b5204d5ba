/*
 * Stores the capped power before raising both events: 128 doubled is announced as 128.
 */
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"

#include <algorithm>

namespace Mechanics {

void NextTowerPowerModel::SetPower(int amount) {
    _currentPower = std::min(amount, MaxPower);
    OnPowerChanged.Raise();
    OnSetPower.Raise(_currentPower);
}

}  // namespace Mechanics
