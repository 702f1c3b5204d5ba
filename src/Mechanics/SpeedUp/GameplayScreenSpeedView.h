#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Mechanics/SpeedUp/GameSpeedView.h"

namespace Infrastructure {
class IScreenService;
}

namespace Mechanics {

// The speed switch that the gameplay screen carries, found once through the screen service. A
// screen without one leaves the switch without a view (logged).
class GameplayScreenSpeedView final : public IGameSpeedView {
public:
    using Inject = Engine::Deps<Infrastructure::IScreenService>;
    explicit GameplayScreenSpeedView(Infrastructure::IScreenService& screenService);

    void SetSpeedText(const std::string& text) override;
    void SetButtonsInteractable(bool canIncrease, bool canDecrease) override;
    Engine::Event<>& OnPlusClicked() override;
    Engine::Event<>& OnMinusClicked() override;

private:
    Engine::Ref<GameSpeedView> _view;
    Engine::EventSource<> _none;  // what listeners get without a view
};

}  // namespace Mechanics
