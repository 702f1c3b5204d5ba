#include "Infrastructure/StateMachines/GameplayMachine/PlayerTurnState.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Infrastructure/UI/UIBeginDragButton.h"
#include "Mechanics/GridInteractions/IGridInteractor.h"

namespace Infrastructure {

void PlayerTurnState::Construct(Mechanics::IGridInteractor& gridInteractor, IScreenService& screenService,
                                ICoroutineHandler& coroutineHandler) {
    _gridInteractor = &gridInteractor;
    _coroutineHandler = &coroutineHandler;
    // Fetched for its parts while the scene is composed: it stays down until its state shows it.
    if (GameplayScreen* screen = screenService.GetScreen<GameplayScreen>()) {
        screen->Deactivate();
        _startTowerSpawnButton = screen->StartTowerSpawnButton;
    }
    if (!_startTowerSpawnButton) Engine::Log::Warning("[PlayerTurnState] No tower-spawn button: towers are placed by taps only");
}

void PlayerTurnState::EnterHook(const TurnPhasePayload& onFinished) {
    Engine::Log::Info("[PlayerTurnState] Entering Hook");
    // The payload stays stored after the phase is left.
    _onFinishTurn = onFinished;
    _hasActed = false;
    ++_phase;
    if (_coroutineHandler) _coroutineHandler->StartCoroutine(MakeMove(onFinished, _phase));
}

void PlayerTurnState::StartTowerSpawnMode() {
    // The button may be null, as Construct only warns about it; the grid call below does not
    // depend on it.
    if (UIBeginDragButton* button = _startTowerSpawnButton.Get()) button->Node().SetActive(false);
    if (_gridInteractor) _gridInteractor->StartTowerSpawnMode();
}

void PlayerTurnState::EndTowerSpawnMode() {
    if (UIBeginDragButton* button = _startTowerSpawnButton.Get()) button->Node().SetActive(true);
}

void PlayerTurnState::Subscribe() {
    // A phase abandoned by a popup never unsubscribed: remove first so a handler is never doubled.
    Unsubscribe();
    if (UIBeginDragButton* button = _startTowerSpawnButton.Get()) button->OnDragBegin.Add(this, &PlayerTurnState::StartTowerSpawnMode);
    _gridInteractor->OnDragEndPreviewTower().Add(this, &PlayerTurnState::EndTowerSpawnMode);
}

// Uses _gridInteractor unchecked: MakeMove returns before reaching this when it is null. It also
// runs before the first subscription, when there is nothing to remove.
void PlayerTurnState::Unsubscribe() {
    if (UIBeginDragButton* button = _startTowerSpawnButton.Get()) button->OnDragBegin.Remove(this, &PlayerTurnState::StartTowerSpawnMode);
    _gridInteractor->OnDragEndPreviewTower().Remove(this, &PlayerTurnState::EndTowerSpawnMode);
}

Engine::Task<> PlayerTurnState::MakeMove(TurnPhasePayload payload, int phase) {
    if (!_gridInteractor) {
        Engine::Log::Error("[PlayerTurnState] Not injected: no player phase");
        co_return;
    }
    _gridInteractor->Init();
    Subscribe();
    // A wait replaced by a later entry never completes; this phase then ends here.
    co_await _gridInteractor->WaitForAction();
    // Set before the end delay, so HasActed() is already true while the phase waits to finish.
    if (phase == _phase) _hasActed = true;
    Unsubscribe();
    // The drag-end handler is gone by now, so a button still hidden by a drag has to be shown
    // here.
    if (UIBeginDragButton* button = _startTowerSpawnButton.Get()) button->Node().SetActive(true);
    _gridInteractor->Dismiss();
    // WaitForAction takes no token, so a level left during the wait is noticed only here, after
    // input has been cleaned up. Finish checks the token once more after the delay.
    if (!IsLive(payload)) co_return;
    try {
        co_await Engine::Delay(EndDelaySeconds, Engine::TimeKind::Scaled, payload.Token);
    } catch (const Engine::OperationCanceledError&) {
        co_return;  // the level was left meanwhile
    }
    Finish(payload);
}

}  // namespace Infrastructure
