#include "Infrastructure/GameplayValues/CoinsAccountant.h"

#include "Infrastructure/Collectors/Wallet.h"
#include "Mechanics/GridObjects/GridObjectBase.h"

namespace Infrastructure {

void CoinsAccountant::Initialize() {
    if (_subscribed) return;
    _deathSubscription = Mechanics::GridObjectBase::OnDied.Add([this](Mechanics::GridObjectBase& unit) { HandleSlaughter(unit); });
    _subscribed = true;
}

void CoinsAccountant::Dispose() {
    if (!_subscribed) return;
    Mechanics::GridObjectBase::OnDied.Remove(_deathSubscription);
    _subscribed = false;
}

void CoinsAccountant::HandleSlaughter(Mechanics::GridObjectBase& gridObject) { _wallet.Add(gridObject.CoinsRewardForDeath); }

}  // namespace Infrastructure
