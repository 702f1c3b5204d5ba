/*
 * Raises OnReceived first and then adds rewardAmount to the wallet; without a wallet it logs an
 * error and does neither.
 */
#include "Infrastructure/Rewards/CoinsReward.h"

#include "Engine/Core/Log.h"

namespace Infrastructure {

void CoinsReward::ReceiveReward() {
    if (!_wallet) {
        Engine::Log::Error("[CoinsReward] No wallet: {0} coins not granted", rewardAmount);
        return;
    }
    RewardBase::ReceiveReward();
    _wallet->Add(rewardAmount);
}

}  // namespace Infrastructure
