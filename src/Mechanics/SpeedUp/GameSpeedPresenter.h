#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Infrastructure/StateMachines/GameplayMachine/IGameSpeedSwitch.h"
#include "Mechanics/SpeedUp/GameSpeedApplier.h"
#include "Mechanics/SpeedUp/GameSpeedModel.h"
#include "Mechanics/SpeedUp/IGameSpeedView.h"

namespace Mechanics {

// Wires the switch's view to its model; the speed reaches the time scale only while the enemy
// phase allows it.
class GameSpeedPresenter final : public Infrastructure::IGameSpeedSwitch {
public:
    using Inject = Engine::Deps<IGameSpeedView, GameSpeedModel, IGameSpeedApplier>;
    GameSpeedPresenter(IGameSpeedView& view, GameSpeedModel& model, IGameSpeedApplier& applier);

    void SetCanApply(bool canApply) override;
    void UpdateView();

private:
    void HandlePlus();
    void HandleMinus();
    void ApplyIfAllowed();

    IGameSpeedView& _view;
    GameSpeedModel& _model;
    IGameSpeedApplier& _applier;
    bool _canApply = false;
    Engine::ScopedConnection _plus, _minus;
};

}  // namespace Mechanics
