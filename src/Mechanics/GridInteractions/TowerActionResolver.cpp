/*
 * Turns an attempt on a cell into at most one action by trying rules in order until one succeeds.
 * Each rule checks its lock and the cell's state before it calls the spawner, mover or merger, so
 * a refusal at that point leaves the board as it was and the next rule can be tried. Successful
 * rules end in Succeeded, while Failed is called once by the public method after its last rule.
 */
#include "Mechanics/GridInteractions/TowerActionResolver.h"

#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/GridObjects/Tower.h"

namespace Mechanics {

TowerActionResolver::TowerActionResolver(TowerSpawner& spawner, TowerMover& mover, TowerMerger& merger, NextTowerPowerModel& powerModel,
                                         Infrastructure::ISoundService& soundService, Infrastructure::IHapticService& hapticService)
    : _spawner(spawner),
      _mover(mover),
      _merger(merger),
      _powerModel(powerModel),
      _soundService(soundService),
      _hapticService(hapticService) {}

void TowerActionResolver::Succeeded(bool withUpgradeSound) {
    // The power drops to 1 here, so a rule has to read CurrentPower before it reports success.
    _powerModel.ResetAfterAction();
    if (withUpgradeSound) _soundService.Play(_soundOnUpgrade);
    _hapticService.Play(Infrastructure::HapticKind::SoftImpact);
}

void TowerActionResolver::Failed() { _hapticService.Play(Infrastructure::HapticKind::Failure); }

bool TowerActionResolver::TrySpawn(GridCell& cell) {
    if (IsLocked(TowerActionType::Spawn) || !cell.IsBuildable() || !cell.IsEmpty()) return false;
    if (!_spawner.Spawn(cell, _powerModel.CurrentPower())) return false;
    Succeeded(false);
    return true;
}

bool TowerActionResolver::TryUpgrade(GridCell& cell) {
    Tower* tower = nullptr;
    // The tap acts as a merge with the next tower: at next power 2 a tower of 2 becomes 4, while a
    // tower of 1 or 4 is refused.
    if (IsLocked(TowerActionType::Upgrade) || !cell.HasTower(tower) || tower->Power() != _powerModel.CurrentPower()) return false;
    if (!_merger.Upgrade(*tower)) return false;
    Succeeded(true);
    return true;
}

bool TowerActionResolver::TryMove(GridObjectBase& dragged, GridCell& from, GridCell& to) {
    if (IsLocked(TowerActionType::Move) || !to.IsBuildable() || !to.IsEmpty()) return false;
    _mover.Move(dragged, from, to);
    Succeeded(false);
    return true;
}

bool TowerActionResolver::TryMerge(Tower& dragged, GridCell* from, GridCell& to) {
    Tower* target = nullptr;
    // A dragged tower is still its start cell's occupant, so a drop back there finds the tower
    // itself and must not merge it. The powers are compared here because the merger does not do
    // it.
    if (IsLocked(TowerActionType::Merge) || !to.HasTower(target) || target == &dragged || target->Power() != dragged.Power()) return false;
    if (!_merger.TryMerge(dragged, from, *target, to)) return false;
    Succeeded(true);
    return true;
}

bool TowerActionResolver::TrySwap(GridObjectBase& dragged, GridCell& from, GridCell& to) {
    Tower* target = nullptr;
    if (IsLocked(TowerActionType::Swap) || !to.HasTower(target) || target == &dragged) return false;
    // The target was fetched before this call, since afterwards the cell no longer leads to it.
    _mover.ForceMove(dragged, to);
    _mover.ForceMove(*target, from);
    Succeeded(false);
    return true;
}

bool TowerActionResolver::TryClick(GridCell& cell) {
    if (TrySpawn(cell) || TryUpgrade(cell)) return true;
    Failed();
    return false;
}

bool TowerActionResolver::TryDrag(GridObjectBase* dragged, GridCell* fromCell, GridCell* toCell) {
    if (!dragged || !fromCell || !toCell) return false;
    if (TryMove(*dragged, *fromCell, *toCell)) return true;
    if (auto* tower = dynamic_cast<Tower*>(dragged); tower && TryMerge(*tower, fromCell, *toCell)) return true;
    // Reached by towers of different power, or by equal ones whose merge was locked or failed.
    if (TrySwap(*dragged, *fromCell, *toCell)) return true;
    Failed();
    return false;
}

bool TowerActionResolver::TryFinalizeAction(Tower& spawnedTower, GridCell& targetCell) {
    // Spawn and Upgrade work from the model's power and leave the preview to the caller; only
    // Merge uses it up. It has no start cell, hence the nullptr.
    if (TrySpawn(targetCell) || TryUpgrade(targetCell) || TryMerge(spawnedTower, nullptr, targetCell)) return true;
    Failed();
    return false;
}

}  // namespace Mechanics
