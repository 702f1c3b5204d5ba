#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Boosters/StorageBooster.h"
#include "Infrastructure/Rewards/RewardBase.h"

namespace Infrastructure {

// Charges of one booster. A kind of None, or one without a configuration, grants nothing.
class BoosterReward : public RewardBase {
public:
    // Set by the template.
    BoosterType boosterType = BoosterType::None;

    void Construct(StorageBooster& storageBooster) { _storageBooster = &storageBooster; }
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    void ReceiveReward() override;

private:
    StorageBooster* _storageBooster = nullptr;
};

}  // namespace Infrastructure
