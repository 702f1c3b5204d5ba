#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Tasks/Task.h"

namespace Mechanics {

// The player phase's board input.
class IGridInteractor {
public:
    virtual ~IGridInteractor() = default;
    // Starts listening for input (nothing when already listening) with a fresh wait.
    virtual void Init() = 0;
    // Stops listening until the next Init.
    virtual void Dismiss() = 0;
    // Completes on the first successful action since Init.
    virtual Engine::Task<> WaitForAction() = 0;
    // The spawn button's drag began: a preview tower of the next power follows the pointer.
    virtual void StartTowerSpawnMode() = 0;
    // A spawn-button drag has ended (whatever came of it).
    virtual Engine::Event<>& OnDragEndPreviewTower() = 0;
    // While paused every input event is ignored.
    virtual void SetPause(bool paused) = 0;
    // Listening and not paused: the board takes the player's action now.
    virtual bool AcceptsInput() const = 0;
};

}  // namespace Mechanics
