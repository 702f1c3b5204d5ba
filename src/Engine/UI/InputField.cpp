/*
 * Holds UTF-8 text that is edited at its end while the field has focus. Typed text arrives through
 * OnTextInput, and Update polls the editing keys and blinks the caret. Focus and the event
 * system's selection follow each other: the field changes _focused before touching the selection,
 * so a call coming back finds the work done and returns.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Input/Input.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"

#include <SDL.h>

#include <cmath>

namespace Engine {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void SetPlatformTextInput(bool on) {
    // Only with a real video system (not in headless tests).
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}
}  // namespace

// Counts code points by skipping continuation bytes (10xxxxxx), so an accented letter stored in
// two bytes counts once.
std::size_t Utf8Length(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Cuts where the character after the last wanted one starts, so no character is split: a one-byte,
// a two-byte and a one-byte character with count 2 give the first three bytes.
std::string Utf8Prefix(const std::string& utf8, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(utf8[i]))) continue;
        if (seen == count) return utf8.substr(0, i);
        ++seen;
    }
    return utf8;
}

void InputField::Set(std::string text, bool notify) {
    // A limit of 0 means no limit.
    if (_characterLimit > 0) text = Utf8Prefix(text, static_cast<std::size_t>(_characterLimit));
    // Unchanged text neither refreshes the display nor raises the event.
    if (text == _text) return;
    _text = std::move(text);
    RefreshDisplay();
    if (notify) OnValueChanged.Raise(_text);
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(0, limit);
    // Setting the same text again trims it to the new limit, and listeners hear of it only if it
    // got shorter.
    Set(_text, true);
}

void InputField::ActivateInputField() {
    if (_focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    _focused = true;
    _caretTime = 0.0f;
    SetPlatformTextInput(true);
    if (EventSystem* system = EventSystem::Current(); system && system->Selected() != &Node()) system->SetSelected(&Node());
    RefreshDisplay();
}

void InputField::DeactivateInputField() { EndFocus(true); }

void InputField::EndFocus(bool notify) {
    if (!_focused) return;
    _focused = false;
    SetPlatformTextInput(false);
    // When the event system caused the deselection it already holds the next node, so this check
    // keeps that new selection from being cleared.
    if (EventSystem* system = EventSystem::Current(); system && system->Selected() == &Node()) system->SetSelected(nullptr);
    RefreshDisplay();
    if (notify) OnEndEdit.Raise(_text);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!_focused) return;
    std::string typed;
    // Drops control characters such as line breaks. The unsigned cast keeps bytes of multi-byte
    // characters, which could be negative as plain char.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
    if (typed.empty()) return;
    if (_characterLimit > 0) {
        const std::size_t have = Utf8Length(_text);
        const std::size_t limit = static_cast<std::size_t>(_characterLimit);
        if (have >= limit) return;
        // Keeps the part that fits: with a limit of 10 and 8 characters present, typing 5 adds 2.
        typed = Utf8Prefix(typed, limit - have);
    }
    SetText(_text + typed);
}

void InputField::OnKey(KeyCode key) {
    if (!_focused) return;
    if (key == SDLK_BACKSPACE) {
        if (_text.empty()) return;
        // Steps back to the character's first byte, so one backspace removes a whole multi-byte
        // character.
        std::size_t cut = _text.size() - 1;
        while (cut > 0 && IsContinuation(static_cast<unsigned char>(_text[cut]))) --cut;
        SetText(_text.substr(0, cut));
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        DeactivateInputField();
    }
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnSelect() {}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    RefreshDisplay();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Quietly: the field may be going away with its scene, and its listeners with it.
    EndFocus(false);
}

void InputField::Update() {
    Selectable::Update();
    if (!_focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (Input::HasCurrent()) {
        const Input& input = Input::Current();
        // Focus is checked again for each key because Return ends it within this loop.
        for (KeyCode key : {KeyCode{SDLK_BACKSPACE}, KeyCode{SDLK_RETURN}, KeyCode{SDLK_KP_ENTER}})
            if (_focused && input.GetKeyDown(key)) OnKey(key);
    }
    const float dt = Runtime::HasCurrent() ? Runtime::Current().GetTime().UnscaledDeltaTime() : 0.0f;
    const bool caretWasOn = std::fmod(_caretTime, 1.0f) < 0.5f;
    _caretTime += dt;
    // The caret shows in the first half of each second; the display is refreshed only when it
    // flips, as from 0.45 to 0.55.
    if ((std::fmod(_caretTime, 1.0f) < 0.5f) != caretWasOn) RefreshDisplay();
}

void InputField::RefreshDisplay() {
    if (Graphic* placeholder = Placeholder.Get()) placeholder->SetEnabled(_text.empty() && !_focused);
    if (Text* text = TextComponent.Get()) {
        const bool caret = _focused && std::fmod(_caretTime, 1.0f) < 0.5f;
        // The caret is added only to the shown string and never enters _text.
        text->SetText(caret ? _text + "|" : _text);
    }
}

}  // namespace Engine
