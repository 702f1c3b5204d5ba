/*
 * Shows a reward's amount and sprite once at start and grants the reward on request; without a
 * reward the label and picture stay as they are.
 */
#include "Infrastructure/Rewards/PrizeSector.h"

#include "Engine/Scene/SceneNode.h"

#include <fmt/format.h>

namespace Infrastructure {

void PrizeSector::Start() {
    RewardBase* prize = reward.Get();
    if (!prize) return;
    if (Engine::Text* text = amountText.Get()) text->SetText(fmt::format("x{0}", prize->RewardAmount()));
    if (Engine::Image* picture = image.Get()) picture->SetSprite(prize->ItemSprite());
}

void PrizeSector::GetReward() {
    if (RewardBase* prize = reward.Get()) prize->ReceiveReward();
}

// Not normalised: a picture at (5, 2, 0) and a sector at (3, 2, 0) give (2, 0, 0).
glm::vec3 PrizeSector::SectorDirection() const {
    const Engine::Image* picture = image.Get();
    return picture ? picture->Node().Position() - Node().Position() : glm::vec3(0.0f);
}

}  // namespace Infrastructure
