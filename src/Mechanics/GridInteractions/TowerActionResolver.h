#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Haptics/IHapticService.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridInteractions/TowerActionType.h"
#include "Mechanics/GridInteractions/TowerMerger.h"
#include "Mechanics/GridInteractions/TowerMover.h"
#include "Mechanics/GridInteractions/TowerSpawner.h"

#include <glm/vec3.hpp>

#include <set>

namespace Mechanics {

class GridCell;
class GridObjectBase;
class Tower;

// Decides by fixed rule orders which action an attempt is and carries it out:
//   tap on a cell:               Spawn, Upgrade
//   tower drag:                  Move, Merge, Swap
//   spawn-button drop on a cell: Spawn, Upgrade, Merge(preview)
// A success sets the next tower's power to 1, then plays its feedback; an attempt where no rule
// succeeds plays the failure haptic. A locked action is refused as if its condition failed.
class TowerActionResolver {
public:
    using Inject = Engine::Deps<TowerSpawner, TowerMover, TowerMerger, NextTowerPowerModel, Infrastructure::ISoundService,
                                Infrastructure::IHapticService>;
    TowerActionResolver(TowerSpawner& spawner, TowerMover& mover, TowerMerger& merger, NextTowerPowerModel& powerModel,
                        Infrastructure::ISoundService& soundService, Infrastructure::IHapticService& hapticService);

    bool TryClick(GridCell& cell);
    // False at once, without feedback, when any of the three is missing.
    bool TryDrag(GridObjectBase* dragged, GridCell* fromCell, GridCell* toCell);
    bool TryFinalizeAction(Tower& spawnedTower, GridCell& targetCell);
    Tower* SpawnPreviewTower(glm::vec3 worldPos, int power) { return _spawner.SpawnPreview(worldPos, power); }

    void LockAction(TowerActionType action) { _lockedActions.insert(action); }
    void UnlockAction(TowerActionType action) { _lockedActions.erase(action); }
    bool IsLocked(TowerActionType action) const { return _lockedActions.count(action) > 0; }

    TowerSpawner& Spawner() const { return _spawner; }
    TowerMover& Mover() const { return _mover; }
    TowerMerger& Merger() const { return _merger; }

private:
    bool TrySpawn(GridCell& cell);
    bool TryUpgrade(GridCell& cell);
    bool TryMove(GridObjectBase& dragged, GridCell& from, GridCell& to);
    bool TryMerge(Tower& dragged, GridCell* from, GridCell& to);
    bool TrySwap(GridObjectBase& dragged, GridCell& from, GridCell& to);

    void Succeeded(bool withUpgradeSound);
    void Failed();

    TowerSpawner& _spawner;
    TowerMover& _mover;
    TowerMerger& _merger;
    NextTowerPowerModel& _powerModel;
    Infrastructure::SoundId _soundOnUpgrade = Infrastructure::SoundId::Bounce;
    Infrastructure::ISoundService& _soundService;
    Infrastructure::IHapticService& _hapticService;
    std::set<TowerActionType> _lockedActions;
};

}  // namespace Mechanics
