/*
 * Turns one or two towers into a single tower of double power. Upgrade and TryMerge both build the
 * new tower first through Make and give up with the old ones still standing if that fails. Only
 * then are the old towers destroyed, after which Settle initialises the new one, places it and
 * raises the event.
 */
#include "Mechanics/GridInteractions/TowerMerger.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/GridObjects/Tower.h"

namespace Mechanics {

TowerMerger::TowerMerger(Infrastructure::TowerPrefabProvider& provider, Infrastructure::DIFactory& diFactory)
    : _provider(provider), _diFactory(diFactory) {}

// The result hangs under the cell's node but is neither initialised nor the occupant yet; Settle
// does both once the old towers are gone.
Tower* TowerMerger::Make(int power, GridCell& cell) {
    Engine::Prefab prefab;
    if (!_provider || !_provider->TryGetPrefab(power, prefab)) return nullptr;
    Engine::SceneNode& root = _diFactory.InstantiateNode(*prefab, &cell.Node());
    Tower* tower = root.GetComponent<Tower>();
    if (!tower) {
        Engine::Log::Error("[TowerMerger] Template {0} carries no Tower", prefab->Path);
        // The node is already in the scene under the cell and would stay there unowned.
        Engine::Destroy(root);
    }
    return tower;
}

void TowerMerger::Settle(Tower& made, int power, GridCell& cell) {
    made.Init(GridObjectInitializationData(power));
    made.Node().SetLocalPosition(glm::vec3(0.0f));
    made.PlayPlacementVFX();
    // The cell still names the destroyed tower; a destroyed occupant counts as none, so it is not touched.
    cell.PlaceOccupant(made);
    // Raised last, so handlers find the new tower initialised and in its cell.
    OnTowerMerged.Raise();
}

bool TowerMerger::Upgrade(Tower& target) {
    const int power = target.Power() * 2;
    Engine::Prefab prefab;
    if (!_provider || !_provider->TryGetPrefab(power, prefab)) {
        Engine::Log::Warning("[TowerMerger] No prefab found for upgraded power {0}", power);
        return false;
    }
    // Read before the destruction below, because Settle still needs the cell when the target is
    // gone.
    GridCell* cell = target.Cell();
    if (!cell) {
        Engine::Log::Warning("[TowerMerger] Target tower is not in a cell");
        return false;
    }
    Tower* made = Make(power, *cell);
    if (!made) return false;
    Engine::Destroy(target.Node());  // from here on `target` is gone
    Settle(*made, power, *cell);
    return true;
}

bool TowerMerger::TryMerge(Tower& source, GridCell* sourceCell, Tower& target, GridCell& targetCell) {
    // Only the source counts: a source of 4 gives 8 whatever the target's power is.
    const int power = source.Power() * 2;
    Tower* made = Make(power, targetCell);
    if (!made) return false;
    if (source.Cell() && sourceCell) sourceCell->ClearOccupant();
    Engine::Destroy(source.Node());  // from here on neither old tower is touched
    Engine::Destroy(target.Node());
    Settle(*made, power, targetCell);
    return true;
}

}  // namespace Mechanics
