#pragma once
#include "Engine/Scene/Object.h"
#include "Infrastructure/UI/UIButton.h"

#include <functional>

namespace Infrastructure {
class RewardBase;
}

namespace Mechanics {

// The panel an opened day is claimed on, with a claim and (for a multipliable reward) a
// multiply button.
class RewardOpenPanel : public Engine::Component {
public:
    // Set by the template.
    Engine::Ref<Infrastructure::UIButton> claimButton;
    Engine::Ref<Infrastructure::UIButton> multiplyButton;

    void Show(Infrastructure::RewardBase& reward, std::function<void()> onClaimClicked, std::function<void()> onMultiplyClicked);
    void Hide();
    void SetMultiplyButtonInteractable(bool value);
    void SetClaimButtonInteractable(bool value);

protected:
    void OnDestroy() override { RemoveHandlers(); }

private:
    void HandleClaim();
    void HandleMultiply();
    void RemoveHandlers();

    std::function<void()> _onClaimClicked;
    std::function<void()> _onMultiplyClicked;
    bool _listening = false;
};

}  // namespace Mechanics
