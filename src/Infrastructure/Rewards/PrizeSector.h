#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Rewards/RewardBase.h"

#include <glm/vec3.hpp>

namespace Infrastructure {

// One sector of a prize wheel: its reward's picture and amount ("x5"), and its chance to win.
// The reward kit's; no screen has a wheel yet.
class PrizeSector : public Engine::Component {
public:
    // Set by the template.
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Text> amountText;
    Engine::Ref<RewardBase> reward;
    float winChance = 0.0f;

    float ChanceWin() const { return winChance; }
    void SetChanceWin(float chance) { winChance = chance; }
    RewardBase* Reward() const { return reward.Get(); }
    void SetReward(RewardBase& newReward) { reward = newReward; }
    // Grants the sector's reward.
    void GetReward();
    // From the sector's own position to its picture's, in world space.
    glm::vec3 SectorDirection() const;

protected:
    void Start() override;
};

}  // namespace Infrastructure
