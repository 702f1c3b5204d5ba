#pragma once
#include "Engine/Core/Event.h"

namespace Mechanics {

// The gameplay loop's phase events that units listen to. The gameplay state provides them.
class IGameplayTurnEvents {
public:
    virtual ~IGameplayTurnEvents() = default;
    // Raised at the end of each enemy phase.
    virtual Engine::Event<>& OnAITurnFinished() = 0;
};

}  // namespace Mechanics
