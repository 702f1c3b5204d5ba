/*
 * Grants charges only once the kind, the storage and its configuration are all present; otherwise
 * it logs an error and raises no OnReceived.
 */
#include "Infrastructure/Rewards/BoosterReward.h"

#include "Engine/Core/Log.h"

namespace Infrastructure {

void BoosterReward::ReceiveReward() {
    if (boosterType == BoosterType::None || !_storageBooster || !_storageBooster->Config().Find(boosterType)) {
        Engine::Log::Error("[BoosterReward] No booster {0} to grant; the reward gives nothing",
                           boosterType == BoosterType::None ? "None" : BoosterTypeNames.Name(boosterType));
        return;
    }
    // OnReceived listeners run before the charges are added.
    RewardBase::ReceiveReward();
    _storageBooster->Add(boosterType, rewardAmount);
}

}  // namespace Infrastructure
