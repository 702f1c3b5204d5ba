#pragma once
#include "Engine/Core/Event.h"

#include <string>

namespace Mechanics {

// The speed switch as its presenter sees it: a text, two buttons and their clicks.
class IGameSpeedView {
public:
    virtual ~IGameSpeedView() = default;
    virtual void SetSpeedText(const std::string& text) = 0;
    virtual void SetButtonsInteractable(bool canIncrease, bool canDecrease) = 0;
    virtual Engine::Event<>& OnPlusClicked() = 0;
    virtual Engine::Event<>& OnMinusClicked() = 0;
};

}  // namespace Mechanics
