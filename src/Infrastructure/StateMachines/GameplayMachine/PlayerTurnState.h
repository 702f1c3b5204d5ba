#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/StateMachines/GameplayMachine/BaseTurnState.h"
#include "Infrastructure/UI/UIBeginDragButton.h"
#include "Mechanics/GridInteractions/IGridInteractor.h"

namespace Infrastructure {

// The player's phase: grid input is on until one board action succeeds; after 0.2 s of game time
// the phase calls the callbacks it was entered with.
class PlayerTurnState final : public BaseTurnState {
public:
    static constexpr std::string_view Name = "PlayerTurnState";

    static constexpr double EndDelaySeconds = 0.2;

    // Takes the gameplay screen (deactivated) and keeps its tower-spawn button.
    void Construct(Mechanics::IGridInteractor& gridInteractor, IScreenService& screenService, ICoroutineHandler& coroutineHandler);

    // The spawn button's drag began: hide the button and let the preview tower follow the finger.
    void StartTowerSpawnMode();
    // The spawn drag ended: the button shows again.
    void EndTowerSpawnMode();

    // The current phase's action was made; it only waits for its end now.
    bool HasActed() const { return _hasActed; }

protected:
    void EnterHook(const TurnPhasePayload& onFinished) override;
    void ExitHook() override {}

private:
    Engine::Task<> MakeMove(TurnPhasePayload payload, int phase);
    void Subscribe();
    void Unsubscribe();

    Mechanics::IGridInteractor* _gridInteractor = nullptr;
    ICoroutineHandler* _coroutineHandler = nullptr;
    Engine::Ref<UIBeginDragButton> _startTowerSpawnButton;
    int _phase = 0;
    bool _hasActed = false;
};

}  // namespace Infrastructure
