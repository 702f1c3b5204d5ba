/*
 * Brackets a step between StartAction, which sets locks and overlay, and Cleanup, which takes them
 * back. Init must come first, since it stores the objects both work on. The subclass joins in
 * through OnStart and OnCleanup.
 */
#include "Mechanics/Tutorials/TutorialActionBase.h"

#include "Engine/Core/Log.h"
#include "Mechanics/GridInteractions/TowerActionResolver.h"
#include "Mechanics/Tutorials/TutorialScreen.h"
#include "Mechanics/Tutorials/TutorialUIFinger.h"

#include <algorithm>

namespace Mechanics {

void TutorialActionBase::Init(Engine::Canvas* canvas, TowerActionResolver& towerActionResolver, TutorialScreen* tutorialScreen,
                              GridField* gridField) {
    _canvas = canvas;
    _towerActionResolver = &towerActionResolver;
    _tutorialScreen = tutorialScreen ? Engine::Ref<TutorialScreen>(*tutorialScreen) : Engine::Ref<TutorialScreen>();
    _gridField = gridField;
}

TutorialUIFinger* TutorialActionBase::Finger() const {
    TutorialScreen* screen = _tutorialScreen.Get();
    return screen ? screen->Finger.Get() : nullptr;
}

void TutorialActionBase::StartAction() {
    // Logged only: locks and text do not need the grid, so the step goes on.
    if (!_gridField) Engine::Log::Error("[TutorialActionBase] No grid field");
    if (_towerActionResolver)
        for (TowerActionType action : AllActions)
            if (std::find(allowedActions.begin(), allowedActions.end(), action) == allowedActions.end())
                _towerActionResolver->LockAction(action);
    if (TutorialScreen* screen = _tutorialScreen.Get()) {
        screen->Show().Forget();
        if (Engine::Text* text = screen->DescriptionText.Get()) text->SetText(description);
    }
    // Runs last, with locks and text already set.
    OnStart();
}

void TutorialActionBase::Cleanup() {
    // Runs first, so the subclass has let go of its events before actions are unlocked.
    OnCleanup();
    if (_towerActionResolver)
        for (TowerActionType action : AllActions) _towerActionResolver->UnlockAction(action);
    if (TutorialScreen* screen = _tutorialScreen.Get()) {
        screen->Hide();
        if (Engine::Text* text = screen->DescriptionText.Get()) text->SetText("");
    }
    if (TutorialUIFinger* finger = Finger()) finger->Break();
}

}  // namespace Mechanics
