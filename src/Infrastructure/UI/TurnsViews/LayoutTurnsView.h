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
    // The largest turn cell; smaller when the unit on screen is too small for the row of cells.
    static constexpr float CellSize = 34.0f;
    static constexpr float GapShare = 0.25f;      // the gap between cells, of a cell
    static constexpr float PaddingShare = 0.25f;  // the frame around the cells, of a cell

    // The counter stays within this much of a world unit across (a unit's cell, with room to
    // spare towards the neighbour's counter) and this much high (clear of the unit's number).
    float maxWorldWidth = 0.86f;
    float maxWorldHeight = 0.3f;

    // Set by the template.
    std::vector<Engine::Ref<Engine::Toggle>> children;
    Engine::Prefab cellPrefab;
    Engine::Ref<Engine::SceneNode> cellsParent;

    void Init(int initialTurns, Engine::SceneNode* followTarget) override;
    void UpdateTurnsLeft(int turns) override;

    // The counter and its cell.
    static void RegisterPrefabs();

private:
    // The counter's own size with `shown` cells, and the size of each cell.
    struct Layout {
        glm::vec2 Size{0.0f};
        float Cell = 0.0f;
    };
    // Cells of at most CellSize that fit `shown` of them in a row within maxWidth x maxHeight
    // (0: no bound) with their gaps and the frame.
    static Layout Fit(int shown, float maxWidth, float maxHeight);

protected:
    void Update() override;

private:
    // Lines the shown cells up, centred in the parent, sized to the unit as seen on screen.
    void Arrange(int shown);

    int _shown = 0;
    float _arrangedFor = -1.0f;  // the pixels per world unit the cells were last sized for
};

}  // namespace Infrastructure
