#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Tasks/Task.h"

namespace Mechanics {

class GridField;

// Clears units off the board by lethal damage, one row per frame, so every cleared unit dies
// properly: the death event is raised and paid for each.
class GridDestroyer {
public:
    using Inject = Engine::Deps<GridField>;
    explicit GridDestroyer(GridField& gridField) : _gridField(gridField) {}

    Engine::Task<> DestroyAllEnemies();
    Engine::Task<> DestroyAllTowers();
    Engine::Task<> DestroyEverything();

    // Sweeps of the board before giving up on units that keep appearing.
    static constexpr int MaxPasses = 8;

private:
    template <class T>
    Engine::Task<> DestroyObjectsMatching();
    template <class T>
    bool AnyStanding() const;

    GridField& _gridField;
};

}  // namespace Mechanics
