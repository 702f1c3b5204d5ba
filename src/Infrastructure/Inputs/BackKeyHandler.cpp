/*
 * Turns a back key press into a click on the current screen's back button, giving up with false at
 * the first link that is absent or inactive.
 */
#include "Infrastructure/Inputs/BackKeyHandler.h"

#include "Engine/Input/BackKey.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Screens/IScreenState.h"
#include "Infrastructure/Screens/UIScreen.h"
#include "Infrastructure/UI/UIButton.h"

namespace Infrastructure {

void BackKeyHandler::Tick() {
    if (Engine::Input::HasCurrent() && Engine::GetBackKeyDown(Engine::Input::Current())) HandleBack();
}

bool BackKeyHandler::HandleBack() {
    // A current state that is not an IScreenState, or no state at all, gives null here and leaves
    // the key without effect.
    auto* state = dynamic_cast<IScreenState*>(_stateMachine.CurrentState());
    UIScreen* screen = state ? state->StateScreen() : nullptr;
    if (!screen || !screen->Node().ActiveInHierarchy()) return false;
    UIButton* button = screen->BackButton.Get();
    // Only what a finger could press: a hidden or faded button stays as it is.
    if (!button || !button->Node().ActiveInHierarchy() || !button->IsActiveAndEnabled()) return false;
    if (Engine::Button* engineButton = button->button.Get(); engineButton && !engineButton->IsInteractable()) return false;
    button->ManualClick();
    return true;
}

}  // namespace Infrastructure
