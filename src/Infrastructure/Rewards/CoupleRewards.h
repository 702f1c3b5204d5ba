#pragma once
#include "Engine/Scene/Object.h"
#include "Infrastructure/Rewards/RewardBase.h"

#include <vector>

namespace Infrastructure {

// Several rewards received together, in order.
class CoupleRewards : public RewardBase {
public:
    // Set by the template.
    std::vector<Engine::Ref<RewardBase>> rewards;

    void ReceiveReward() override {
        for (const auto& reward : rewards)
            if (reward) reward->ReceiveReward();
        RewardBase::ReceiveReward();
    }
};

}  // namespace Infrastructure
