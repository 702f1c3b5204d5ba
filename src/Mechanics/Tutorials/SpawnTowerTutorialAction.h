#pragma once
#include "Engine/Core/Event.h"
#include "Mechanics/Tutorials/TutorialActionBase.h"

namespace Mechanics {

class GridCell;
class Tower;

// Done when any tower is spawned; the finger drags from the spawn button to an empty buildable cell.
class SpawnTowerTutorialAction final : public TutorialActionBase {
public:
    using TutorialActionBase::TutorialActionBase;

    // Random draws before the search walks the board in order.
    static constexpr int RandomDraws = 64;
    // An empty buildable cell: random draws first, then the first in board order; none when the
    // board has no room.
    GridCell* FindGridCell() const;
    // The board has an empty buildable cell.
    bool IsPossible() const override;

protected:
    void OnStart() override;
    void OnCleanup() override { _spawned.Disconnect(); }

private:
    void HandleSpawned(Tower&) { Complete(); }

    Engine::ScopedConnection _spawned;
};

}  // namespace Mechanics
