/*
 * Listens to the static death event between Initialize and Dispose, and adds each dead unit's
 * reward to the wallet.
 */
#include "Infrastructure/GameplayValues/CoinsAccountant.h"

#include "Infrastructure/Collectors/Wallet.h"
#include "Mechanics/GridObjects/GridObjectBase.h"

namespace Infrastructure {

void CoinsAccountant::Initialize() {
    // A repeated call keeps the existing subscription.
    if (_deathSubscription.Connected()) return;
    _deathSubscription = Mechanics::GridObjectBase::OnDied.Subscribe([this](Mechanics::GridObjectBase& unit) { HandleSlaughter(unit); });
}

void CoinsAccountant::Dispose() { _deathSubscription.Disconnect(); }

void CoinsAccountant::HandleSlaughter(Mechanics::GridObjectBase& gridObject) { _wallet.Add(gridObject.CoinsRewardForDeath); }

}  // namespace Infrastructure
