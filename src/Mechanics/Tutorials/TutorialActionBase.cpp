/*
 * Runs the part of a tutorial step that the concrete steps share: locking tower actions, showing
 * the text and keeping it off the board. Init must come first, as it supplies the objects the
 * other methods use. StartAction then sets the locks and the screen, lets OnStart choose targets
 * and places the hint; PlaceHint can be called again when units have moved. Cleanup undoes the
 * locks, the text and the finger.
 */
#include "Mechanics/Tutorials/TutorialActionBase.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Core/Log.h"
#include "Engine/World/WorldSprites.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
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
    if (!_gridField) Engine::Log::Error("[TutorialActionBase] No grid field");
    // Locks what allowedActions does not list; an empty list locks all of AllActions.
    if (_towerActionResolver)
        for (TowerActionType action : AllActions)
            if (std::find(allowedActions.begin(), allowedActions.end(), action) == allowedActions.end())
                _towerActionResolver->LockAction(action);
    if (TutorialScreen* screen = _tutorialScreen.Get()) {
        screen->Show();
        if (Engine::Text* text = screen->DescriptionText.Get()) text->SetText(description);
    }
    // OnStart may return without setting targets, and cells from an earlier start must not linger.
    _targets.clear();
    OnStart();
    // Comes after OnStart because it reads the targets chosen there.
    PlaceHint();
}

void TutorialActionBase::PlaceHint() {
    TutorialScreen* screen = _tutorialScreen.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!screen || !camera || !_gridField) return;
    const float cell = Engine::WorldRenderPass::PixelsPerUnit(*camera);
    // The camera's sway moves a cell by up to about a thirteenth of its size either way: each cell
    // keeps a tenth of its size clear around it, so the card stays off it at every point of the sway.
    const float reach = cell * 0.6f;
    std::vector<Engine::RectF> keepClear;
    auto add = [&](const GridCell& at) {
        const glm::vec3 centre = camera->WorldToScreenPoint(at.Node().Position());
        // A square around the cell's centre: at 100 pixels per unit reach is 60, so a cell centred
        // on x 300 blocks 240 to 360, which is its own 100 pixels plus 10 on either side.
        keepClear.push_back({centre.x - reach, centre.y - reach, reach * 2.0f, reach * 2.0f});
    };
    for (int row = 0; row < _gridField->Rows(); ++row)
        for (int column = 0; column < _gridField->Columns(); ++column)
            if (const GridCell* at = _gridField->GetCell(column, row); at && !at->IsEmpty()) add(*at);
    // Targets are added separately because the loop above skips empty cells; an occupied target
    // merely repeats its rectangle.
    for (const GridCell* target : _targets)
        if (target) add(*target);
    screen->PlaceDescription(keepClear);
}

void TutorialActionBase::Cleanup() {
    // The step drops its own subscription first, before the actions are released.
    OnCleanup();
    // Releases all of AllActions, not just those StartAction locked.
    if (_towerActionResolver)
        for (TowerActionType action : AllActions) _towerActionResolver->UnlockAction(action);
    if (TutorialScreen* screen = _tutorialScreen.Get()) {
        screen->Hide();
        if (Engine::Text* text = screen->DescriptionText.Get()) text->SetText("");
    }
    if (TutorialUIFinger* finger = Finger()) finger->Break();
}

}  // namespace Mechanics
