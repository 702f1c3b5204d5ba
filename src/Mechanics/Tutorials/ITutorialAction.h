#pragma once
#include "Engine/Core/Event.h"

namespace Engine {
class Canvas;
}

namespace Mechanics {

class GridField;
class TowerActionResolver;
class TutorialScreen;

// One step of the first-level tutorial; it raises OnCompleted once the player did what it asks.
class ITutorialAction {
public:
    virtual ~ITutorialAction() = default;
    virtual Engine::Event<ITutorialAction&>& OnCompleted() = 0;
    virtual void Init(Engine::Canvas* canvas, TowerActionResolver& towerActionResolver, TutorialScreen* tutorialScreen,
                      GridField* gridField) = 0;
    // Whether what the step asks can be done on the board as it stands (after Init).
    virtual bool IsPossible() const = 0;
    virtual void StartAction() = 0;
    // Moves the step's text clear of the board as it stands now: units move between turns.
    virtual void PlaceHint() = 0;
    virtual void Cleanup() = 0;
};

}  // namespace Mechanics
