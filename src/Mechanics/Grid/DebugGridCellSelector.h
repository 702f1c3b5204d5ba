#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"

#include <vector>

namespace Mechanics {

class GridCell;

// Developer's aid on a cell: R shows the next of its elements (buildable cells only), E hides them all.
class DebugGridCellSelector : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneNode>> Elements;
    Engine::Ref<GridCell> Cell;

    void SelectNext();
    void DeactivateAll();
    int CurrentIndex() const { return _currentIndex; }

protected:
    void Awake() override { DeactivateAll(); }
    void Update() override;

private:
    int _currentIndex = -1;
};

}  // namespace Mechanics
