#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Object.h"

namespace Infrastructure {
class DIFactory;
class TowerPrefabProvider;
}  // namespace Infrastructure

namespace Mechanics {

class GridCell;
class Tower;

// Replaces towers by one tower of double power. The old towers vanish without dying (no death
// event, no score); the new tower is made before they go, and nothing touches them afterwards.
class TowerMerger {
public:
    using Inject = Engine::Deps<Infrastructure::TowerPrefabProvider, Infrastructure::DIFactory>;
    TowerMerger(Infrastructure::TowerPrefabProvider& provider, Infrastructure::DIFactory& diFactory);

    // The target becomes a tower of twice its power in the same cell.
    bool Upgrade(Tower& target);
    // Source and target become one tower of twice the source's power in targetCell. sourceCell may
    // be none (the spawn preview). The powers are not compared here.
    bool TryMerge(Tower& source, GridCell* sourceCell, Tower& target, GridCell& targetCell);

    Engine::EventSource<> OnTowerMerged;

private:
    Tower* Make(int power, GridCell& cell);
    void Settle(Tower& made, int power, GridCell& cell);

    Engine::Ref<Infrastructure::TowerPrefabProvider> _provider;
    Infrastructure::DIFactory& _diFactory;
};

}  // namespace Mechanics
