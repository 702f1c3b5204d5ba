/*
 * Routes pointer events either to a drag of a tower already on the board or to a spawn drag with a
 * preview, and passes the resulting attempts to the resolver. Init opens a turn by subscribing the
 * handlers and renewing the completion source; a successful attempt completes that source, and
 * Dismiss unsubscribes. The spawn-mode flag decides which drag a release belongs to, so it is
 * tested before the tower drag is looked at.
 */
#include "Mechanics/GridInteractions/GridInteractor.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/GridInteractions/PointerRays.h"
#include "Mechanics/GridObjects/Tower.h"

namespace Mechanics {

GridInteractor::GridInteractor(Infrastructure::IInputHandler& inputHandler, TowerActionResolver& resolver,
                               NextTowerPowerModel& nextTowerModel)
    : _camera(Engine::Camera::Main()), _inputHandler(inputHandler), _resolver(resolver), _nextTowerModel(nextTowerModel) {
    // This subscription lasts as long as the object, not just between Init and Dismiss; the
    // handler itself ignores changes outside spawn mode.
    _powerSubscription = _nextTowerModel.OnSetPower.Subscribe([this](int power) { HandleNextPowerChanged(power); });
}

GridInteractor::~GridInteractor() {
    _powerSubscription.Disconnect();
    // After Dismiss the handlers are already removed, so they are taken off here only when a turn
    // is still open.
    if (_isInitialized) {
        _inputHandler.OnClick().Remove(this, &GridInteractor::HandleClick);
        _inputHandler.OnDragBegin().Remove(this, &GridInteractor::HandleDragBegin);
        _inputHandler.OnDrag().Remove(this, &GridInteractor::HandleDrag);
        _inputHandler.OnDragEnd().Remove(this, &GridInteractor::HandleDragEnd);
        _inputHandler.OnCancel().Remove(this, &GridInteractor::HandleCancel);
    }
}

void GridInteractor::Init() {
    if (_isInitialized) return;
    _isInitialized = true;
    // A completed source stays completed, so without a new one the next wait would end at once.
    // WaitForAction therefore has to be called after Init to get this turn's task.
    _turnCompletion = Engine::TaskCompletionSource<>();
    _inputHandler.OnClick().Add(this, &GridInteractor::HandleClick);
    _inputHandler.OnDragBegin().Add(this, &GridInteractor::HandleDragBegin);
    _inputHandler.OnDrag().Add(this, &GridInteractor::HandleDrag);
    _inputHandler.OnDragEnd().Add(this, &GridInteractor::HandleDragEnd);
    _inputHandler.OnCancel().Add(this, &GridInteractor::HandleCancel);
}

void GridInteractor::Dismiss() {
    if (!_isInitialized) return;
    _inputHandler.OnClick().Remove(this, &GridInteractor::HandleClick);
    _inputHandler.OnDragBegin().Remove(this, &GridInteractor::HandleDragBegin);
    _inputHandler.OnDrag().Remove(this, &GridInteractor::HandleDrag);
    _inputHandler.OnDragEnd().Remove(this, &GridInteractor::HandleDragEnd);
    _inputHandler.OnCancel().Remove(this, &GridInteractor::HandleCancel);
    // Cleared before the spawn drag is ended, so listeners of its end event already find
    // AcceptsInput false.
    _isInitialized = false;
    // A spawn drag cut off here (the level was left) would otherwise leave its preview on the board
    // and the next turn's spawn button without a preview.
    if (_isInSpawnMode) EndSpawnDrag(glm::vec2(0.0f), false);
}

const Engine::Camera* GridInteractor::PickingCamera() {
    // The reference is empty when no main camera existed at construction or the camera has since
    // been destroyed, so it is looked up again on demand. The warning below appears once per
    // interactor, not on each pointer event.
    if (!_camera) _camera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    if (!_camera && !_warnedNoCamera) {
        Engine::Log::Warning("[GridInteractor] No main camera to pick cells with");
        _warnedNoCamera = true;
    }
    return _camera.Get();
}

GridCell* GridInteractor::RaycastToCell(glm::vec2 screenPos) {
    const Engine::Camera* camera = PickingCamera();
    GridCell* cell = camera ? PointerRays::RaycastToCell(*camera, screenPos) : nullptr;
    if (!cell) Engine::Log::Info("[GridInteractor] No cell under the pointer at ({0}, {1})", screenPos.x, screenPos.y);
    return cell;
}

bool GridInteractor::RaycastToPlane(glm::vec2 screenPos, glm::vec3& point) {
    const Engine::Camera* camera = PickingCamera();
    return camera && PointerRays::RaycastToPlane(*camera, screenPos, point);
}

void GridInteractor::HandleClick(glm::vec2 screenPos) {
    if (!_isInitialized) return;
    // A spawn-button drag released before it travelled far enough is still the end of that drag.
    if (_isInSpawnMode) {
        // While paused the drop is not tried, but the preview is still removed and the end still
        // announced.
        EndSpawnDrag(screenPos, !_isPaused);
        return;
    }
    if (_isPaused) return;
    GridCell* cell = RaycastToCell(screenPos);
    if (!cell) return;
    // A refused tap leaves the wait open, so the player can try again in the same turn.
    if (_resolver.TryClick(*cell)) CompleteTurn();
}

void GridInteractor::HandleDragBegin(glm::vec2 screenPos) {
    // During a spawn drag the same pointer must not also pick up a tower from the board.
    if (!_isInitialized || _isPaused || _isInSpawnMode) return;
    GridCell* cell = RaycastToCell(screenPos);
    Tower* tower = nullptr;
    if (cell && cell->HasTower(tower)) _dragHandler.BeginDrag(*tower, *cell);
}

void GridInteractor::HandleDrag(glm::vec2 screenPos) {
    if (!_isInitialized || _isPaused) return;
    if (_isInSpawnMode && _spawnedTower) {
        glm::vec3 point;
        // When the ray misses the ground plane, the preview keeps its last position.
        if (RaycastToPlane(screenPos, point)) _spawnedTower->Node().SetPosition(point);
        return;
    }
    if (!_dragHandler.IsDragging()) return;
    if (const Engine::Camera* camera = PickingCamera()) _dragHandler.Drag(*camera, screenPos);
}

void GridInteractor::HandleDragEnd(glm::vec2 screenPos) {
    if (!_isInitialized) return;
    if (_isInSpawnMode) {
        EndSpawnDrag(screenPos, !_isPaused);
        return;
    }
    GridObjectBase* dragged = _dragHandler.DraggedObject();
    GridCell* startCell = _dragHandler.OriginalCell();
    // Either no tower drag was under way, or the tower or its start cell was destroyed during it;
    // in both cases there is nothing to put back.
    if (!dragged || !startCell) {
        _dragHandler.Forget();
        return;
    }
    if (!_isPaused) {
        GridCell* target = RaycastToCell(screenPos);
        // A null target is allowed: the resolver returns false without a haptic, and the tower
        // goes back below.
        if (_resolver.TryDrag(dragged, startCell, target)) {
            // Forgotten without returning it, because the resolver has already placed or replaced
            // the tower.
            _dragHandler.Forget();
            CompleteTurn();
            return;
        }
    }
    _dragHandler.ReturnToOriginalCell();
    _dragHandler.Forget();
}

void GridInteractor::HandleCancel() {
    // As a drop on no cell: nothing is tried, the tower goes back, the preview goes.
    if (!_isInitialized) return;
    if (_isInSpawnMode) {
        EndSpawnDrag(glm::vec2(0.0f), false);
        return;
    }
    _dragHandler.ReturnToOriginalCell();
    _dragHandler.Forget();
}

void GridInteractor::StartTowerSpawnMode() {
    if (_isInSpawnMode) return;
    _isInSpawnMode = true;
    glm::vec3 point;
    // If the ray misses, spawn mode stays on without a preview. A release then tries nothing and
    // only announces the end, unless a power change has made a preview in the meantime.
    if (RaycastToPlane(_inputHandler.CurrentPointerScreenPosition(), point))
        _spawnedTower = Engine::Ref<Tower>(_resolver.SpawnPreviewTower(point, _nextTowerModel.CurrentPower()));
}

void GridInteractor::EndSpawnDrag(glm::vec2 screenPos, bool tryDrop) {
    // Leave spawn mode first: a successful drop ends the turn, and the turn's end dismisses us.
    const Engine::Ref<Tower> preview = _spawnedTower;
    _spawnedTower.Reset();
    // A successful drop resets the next power, which calls HandleNextPowerChanged from inside the
    // resolver. With the mode already off, that call makes no new preview.
    _isInSpawnMode = false;

    bool succeeded = false;
    if (preview && tryDrop) {
        GridCell* cell = RaycastToCell(screenPos);
        // The resolver checks buildability only in its spawn rule, so this test also keeps
        // upgrades and merges off unbuildable cells. Such a drop never reaches the resolver and
        // gives no failure haptic.
        if (cell && cell->IsBuildable()) succeeded = _resolver.TryFinalizeAction(*preview, *cell);
    }
    if (preview) Engine::Destroy(preview->Node());  // gone already when it was merged
    _onDragEndPreviewTower.Raise();
    // Comes last, when the preview is gone and the mode is off, so a Dismiss caused by the turn's
    // end does not end the drag a second time.
    if (succeeded) CompleteTurn();
}

void GridInteractor::HandleNextPowerChanged(int power) {
    // The preview shows what a drop makes: keep it at the next power while the drag goes on.
    if (!_isInSpawnMode) return;
    // The model raises this event even for an unchanged power, and the preview need not be rebuilt
    // then. A change from 2 to 4 replaces it at the same spot.
    if (_spawnedTower && _spawnedTower->Power() == power) return;
    glm::vec3 point(0.0f);
    bool placed = false;
    if (_spawnedTower) {
        point = _spawnedTower->Node().Position();
        placed = true;
        Engine::Destroy(_spawnedTower->Node());
        _spawnedTower.Reset();
    } else {
        // No preview exists if the ray missed when the drag began, so the current pointer position
        // gets another try.
        placed = RaycastToPlane(_inputHandler.CurrentPointerScreenPosition(), point);
    }
    if (placed) _spawnedTower = Engine::Ref<Tower>(_resolver.SpawnPreviewTower(point, power));
}

}  // namespace Mechanics
