/*
 * Shows the saved name in the input field, lets confirm be pressed only while the typed text
 * passes IsValidName, and on confirm stores the text and returns to the previous global state.
 * EnterHook wires the field and the button to this state, and ExitHook takes the field's listener
 * off again.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/ChooseNameState.h"

#include "Infrastructure/Saving/SaveService.h"
#include "Infrastructure/UI/UIButton.h"

namespace Infrastructure {

// Counts code points: a single two-byte letter such as "é" has length 1 and fails, while two of
// them pass.
bool ChooseNameState::IsValidName(const std::string& name) { return Engine::Utf8Length(name) >= MinLength; }

void ChooseNameState::EnterHook() {
    ChooseNameScreen* screen = Screen();
    if (!screen) return;
    if (Engine::InputField* field = screen->NameInputField.Get()) {
        // The saved name, ready to be kept or edited (before listening: showing it is no change).
        field->SetTextWithoutNotify(SaveService::LoadString(SaveKey::PlayerName, ""));
        field->OnValueChanged.Add(this, &ChooseNameState::HandleConfirmButtonActivity);
        // Kept so that ExitHook unsubscribes from this same field without asking the screen again.
        _listenedField = field;
    }
    if (UIButton* confirm = screen->ConfirmButton.Get()) {
        confirm->SetInteractable(false);
        confirm->SetClickCallback([this] { Confirm(); });
    }
}

void ChooseNameState::ExitHook() {
    if (Engine::InputField* field = _listenedField.Get()) field->OnValueChanged.Remove(this, &ChooseNameState::HandleConfirmButtonActivity);
    _listenedField = {};
}

void ChooseNameState::HandleConfirmButtonActivity(const std::string& nameString) {
    if (ChooseNameScreen* screen = Screen())
        if (UIButton* confirm = screen->ConfirmButton.Get()) confirm->SetInteractable(IsValidName(nameString));
}

void ChooseNameState::Confirm() {
    ChooseNameScreen* screen = Screen();
    Engine::InputField* field = screen ? screen->NameInputField.Get() : nullptr;
    // Checked again on the press itself, so a short name is not stored whatever state the button
    // is in.
    if (!field || !IsValidName(field->GetText())) return;
    SaveService::SaveString(SaveKey::PlayerName, field->GetText());
    _globalStateMachine->EnterPrevious();
}

}  // namespace Infrastructure
