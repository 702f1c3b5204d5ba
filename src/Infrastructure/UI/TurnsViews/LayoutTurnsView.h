#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/UI/TurnsViews/TurnsViewBase.h"

#include <vector>

namespace Infrastructure {

// A row of on/off cells, one per turn left. Cells are made only when more are needed and never
// removed, so a recycled counter keeps the cells of its largest use and hides the surplus.
class LayoutTurnsView : public TurnsViewBase {
public:
    static constexpr std::string_view PrefabPath = "TurnsViews/LayoutTurnsView";
    static constexpr std::string_view CellPrefabPath = "TurnsViews/TurnCell";
    static constexpr float CellSize = 34.0f;
    static constexpr float CellGap = 8.0f;

    // Set by the template.
    std::vector<Engine::Ref<Engine::Toggle>> children;
    Engine::Prefab cellPrefab;
    Engine::Ref<Engine::SceneNode> cellsParent;

    void Init(int initialTurns, Engine::SceneNode* followTarget) override;
    void UpdateTurnsLeft(int turns) override;

    // The counter and its cell.
    static void RegisterPrefabs();

private:
    // Lines the shown cells up, centred in the parent.
    void Arrange(int shown);
};

}  // namespace Infrastructure
