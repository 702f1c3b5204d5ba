#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"
#include "Mechanics/UnitActions/IMovementHandler.h"

#include <glm/glm.hpp>

namespace Mechanics {

class GridCell;
class GridField;
class GridObjectBase;

// An enemy that walks ColumnsPerStep columns towards the player's edge (column 0) in its own row,
// killing a tower that stands in its target cell. Any enemy on the way blocks it; towers on the
// way do not. A pending freeze costs it exactly one step.
class BasicMovementHandler : public Engine::Component, public IMovementHandler {
public:
    // Authored.
    int ColumnsPerStep = 1;
    float MoveDuration = 0.2f;                   // seconds of the step animation
    Engine::Ref<Engine::Animator> UnitAnimator;  // receives "Move" and "Idle"

    void Construct(GridField& gridField);
    void InjectDependencies(Engine::Container& container) override;

    int MoveDistance() const override { return ColumnsPerStep; }
    void FreezeForNextTurn() override { _isFrozen = true; }
    bool IsFrozen() const { return _isFrozen; }
    bool CanMove() override;
    Engine::Task<bool> Execute() override;
    // The cell this enemy would step to from index; nullptr when none.
    virtual GridCell* GetTargetCell(glm::ivec2 index);

    // Moves obj to the world position over duration seconds of scaled time, the first step in this
    // frame, and places it exactly there at the end.
    static Engine::Task<> AnimateMovement(Engine::Ref<Engine::SceneNode> obj, glm::vec3 targetPosition, float duration);

protected:
    void Awake() override;

    // Clears and returns the freeze flag.
    bool ConsumeFreeze();
    // True when some cell between the enemy and its target (the target included) holds an enemy.
    bool IsWayBlocked(glm::ivec2 index) const;
    // Steps 4-5 of a step: takes toCell, re-parents, "Move", the animation, "Idle". Refuses a cell
    // that some other unit holds, so no unit is ever overwritten.
    Engine::Task<bool> StepInto(Engine::Ref<GridCell> toCell);
    GridObjectBase* Unit() const;
    GridField* Field() const { return _gridField; }
    void Trigger(const char* name);

private:
    Engine::Ref<Engine::Component> _myObject;
    GridField* _gridField = nullptr;
    bool _isFrozen = false;
};

}  // namespace Mechanics
