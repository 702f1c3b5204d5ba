#pragma once
#include "Engine/Core/Event.h"
#include "Mechanics/Tutorials/TutorialActionBase.h"

#include <vector>

namespace Mechanics {

class GridCell;

// Done on any merge; the finger drags between two towers of equal power in the first two columns.
class MergeTowersTutorialAction final : public TutorialActionBase {
public:
    using TutorialActionBase::TutorialActionBase;

    // The cells of the first power that two or more towers share, in column 0 then column 1 (rows
    // upward); the group is the one whose first tower comes first. True with at least two cells.
    bool TryFindGridCells(std::vector<GridCell*>& cells) const;
    // Two towers of equal power stand in the first two columns.
    bool IsPossible() const override;

protected:
    void OnStart() override;
    void OnCleanup() override { _merged.Disconnect(); }

private:
    void HandleMerged() { Complete(); }

    Engine::ScopedConnection _merged;
};

}  // namespace Mechanics
