#pragma once
#include "Engine/Scene/Object.h"
#include "Mechanics/GridInteractions/TowerActionType.h"
#include "Mechanics/Tutorials/ITutorialAction.h"

#include <array>
#include <string>
#include <vector>

namespace Mechanics {

class TutorialUIFinger;

// A step's shared part: while it runs every action it does not teach is locked and the overlay
// shows its text; cleaning up unlocks everything and hides the overlay.
class TutorialActionBase : public ITutorialAction {
public:
    // Both locking and unlocking walk this list, so an action type missing from it would stay open
    // during each step.
    static constexpr std::array<TowerActionType, 5> AllActions{TowerActionType::Spawn, TowerActionType::Upgrade, TowerActionType::Move,
                                                               TowerActionType::Merge, TowerActionType::Swap};

    TutorialActionBase(std::string description, std::vector<TowerActionType> allowedActions, float fingerAnimationDuration = 1.0f)
        : description(std::move(description)),
          allowedActions(std::move(allowedActions)),
          fingerAnimationDuration(fingerAnimationDuration) {}

    // Designer data.
    std::string description;
    // An empty list locks all five actions.
    std::vector<TowerActionType> allowedActions;
    float fingerAnimationDuration = 1.0f;

    const std::string& Description() const { return description; }

    Engine::Event<ITutorialAction&>& OnCompleted() override { return _onCompleted; }
    void Init(Engine::Canvas* canvas, TowerActionResolver& towerActionResolver, TutorialScreen* tutorialScreen,
              GridField* gridField) override;
    void StartAction() override;
    // Moves the step's text to where it covers no unit and no target.
    void PlaceHint() override;
    void Cleanup() override;

protected:
    // Called at the end of StartAction.
    virtual void OnStart() = 0;
    // Called at the start of Cleanup; it has to undo what OnStart subscribed.
    virtual void OnCleanup() = 0;
    // Only raises the event. Locks and overlay stay until the listener calls Cleanup, as
    // TutorialController does.
    void Complete() { _onCompleted.Raise(*this); }

    TutorialUIFinger* Finger() const;
    // Where the step wants the player to act (the cell to spawn on, the towers to merge); the
    // hint keeps clear of them as it does of every unit.
    void SetTargets(std::vector<class GridCell*> cells) { _targets = std::move(cells); }

    // Not owned, and null until Init.
    TowerActionResolver* _towerActionResolver = nullptr;
    GridField* _gridField = nullptr;
    Engine::Canvas* _canvas = nullptr;
    Engine::Ref<TutorialScreen> _tutorialScreen;

private:
    Engine::EventSource<ITutorialAction&> _onCompleted;
    std::vector<class GridCell*> _targets;
};

}  // namespace Mechanics
