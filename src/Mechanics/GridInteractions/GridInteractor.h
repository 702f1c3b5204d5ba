#pragma once
#include "Engine/Camera/Camera.h"
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Inputs/IInputHandler.h"
#include "Mechanics/GridInteractions/GridDragHandler.h"
#include "Mechanics/GridInteractions/IGridInteractor.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridInteractions/TowerActionResolver.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace Mechanics {

class GridCell;
class Tower;

// Turns the touch events and the spawn-button drag into board attempts for the resolver; the first
// success completes the turn's wait.
//   waiting:    a tap tries Spawn/Upgrade on the cell; a drag from a tower tries Move/Merge/Swap
//   spawn mode: a preview of the next power follows the pointer; its release tries a drop
// Releases and cancels always end a spawn-button drag and put a dragged tower back, even while
// paused, so neither a preview nor a lifted tower is left behind.
class GridInteractor final : public IGridInteractor {
public:
    using Inject = Engine::Deps<Infrastructure::IInputHandler, TowerActionResolver, NextTowerPowerModel>;
    GridInteractor(Infrastructure::IInputHandler& inputHandler, TowerActionResolver& resolver, NextTowerPowerModel& nextTowerModel);
    ~GridInteractor() override;
    GridInteractor(const GridInteractor&) = delete;
    GridInteractor& operator=(const GridInteractor&) = delete;

    void Init() override;
    void Dismiss() override;
    Engine::Task<> WaitForAction() override { return _turnCompletion.GetTask(); }
    void StartTowerSpawnMode() override;
    Engine::Event<>& OnDragEndPreviewTower() override { return _onDragEndPreviewTower; }
    void SetPause(bool paused) override { _isPaused = paused; }
    bool AcceptsInput() const override { return _isInitialized && !_isPaused; }

    bool IsInitialized() const { return _isInitialized; }
    bool IsInSpawnMode() const { return _isInSpawnMode; }
    bool IsPaused() const { return _isPaused; }
    Tower* PreviewTower() const { return _spawnedTower.Get(); }
    const GridDragHandler& DragHandler() const { return _dragHandler; }

    // The input handlers, public so the spawn button and tests can drive them directly.
    void HandleClick(glm::vec2 screenPos);
    void HandleDragBegin(glm::vec2 screenPos);
    void HandleDrag(glm::vec2 screenPos);
    void HandleDragEnd(glm::vec2 screenPos);
    void HandleCancel();

private:
    const Engine::Camera* PickingCamera();
    GridCell* RaycastToCell(glm::vec2 screenPos);
    bool RaycastToPlane(glm::vec2 screenPos, glm::vec3& point);
    // Leaves spawn mode: the drop is tried (unless paused), the preview goes, the end is announced.
    void EndSpawnDrag(glm::vec2 screenPos, bool tryDrop);
    void HandleNextPowerChanged(int power);
    void CompleteTurn() { _turnCompletion.TrySetResult(); }

    Engine::Ref<Engine::Camera> _camera;
    GridDragHandler _dragHandler;
    Infrastructure::IInputHandler& _inputHandler;
    TowerActionResolver& _resolver;
    NextTowerPowerModel& _nextTowerModel;
    Engine::TaskCompletionSource<> _turnCompletion;
    bool _isInSpawnMode = false;
    bool _isPaused = false;
    Engine::Ref<Tower> _spawnedTower;
    bool _isInitialized = false;
    Engine::EventSource<> _onDragEndPreviewTower;
    Engine::ScopedConnection _powerSubscription;
    bool _warnedNoCamera = false;
};

}  // namespace Mechanics
