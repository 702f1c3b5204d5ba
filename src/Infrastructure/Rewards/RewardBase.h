#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Image.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectType.h"

#include <string>

namespace Infrastructure {

// Something a player can be given: it grants itself when received and says so.
class RewardBase : public Engine::Component {
public:
    // Set by the template.
    int rewardAmount = 1;
    Engine::Sprite itemSprite;
    float spriteShowSizeMultiplier = 1.0f;
    std::string rewardNameKey = "COINS";
    int multiplyValue = 1;  // receipts a watched advertisement grants; above 1 offers the multiply button
    FlyEffectType flyEffect = FlyEffectType::Coins;

    Engine::EventSource<> OnReceived;

    int RewardAmount() const { return rewardAmount; }
    const Engine::Sprite& ItemSprite() const { return itemSprite; }
    float SpriteSizeMultiplier() const { return spriteShowSizeMultiplier; }
    const std::string& RewardNameKey() const { return rewardNameKey; }
    int MultiplyValue() const { return multiplyValue; }
    FlyEffectType FlyEffect() const { return flyEffect; }

    virtual void ReceiveReward() { OnReceived.Raise(); }
};

}  // namespace Infrastructure
