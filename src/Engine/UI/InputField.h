#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Input/IInputSource.h"
#include "Engine/UI/Selectable.h"

#include <string>

namespace Engine {

class Graphic;
class Text;

// A one-line text entry. A click focuses it (it becomes the event system's selection); typed
// text arrives through OnTextInput (the event system forwards the platform's text input to the
// focused field) and keys through OnKey (backspace removes the last character, enter ends the
// edit); a press elsewhere also ends the edit, while disabling the field drops the focus without
// OnEndEdit. CharacterLimit counts characters (0: no limit).
// TextComponent shows the text, with a caret while focused; Placeholder shows while it is empty.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    EventSource<const std::string&> OnValueChanged;
    EventSource<const std::string&> OnEndEdit;

    Ref<Text> TextComponent;
    Ref<Graphic> Placeholder;

    const std::string& GetText() const { return _text; }
    // Cut to the limit; raises OnValueChanged on a change.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

    int CharacterLimit() const { return _characterLimit; }
    // Also cuts the current text.
    void SetCharacterLimit(int limit);

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    // Ends the edit (OnEndEdit) when focused.
    void DeactivateInputField();

    // Typed text (UTF-8); control characters are dropped; nothing while not focused.
    void OnTextInput(const std::string& utf8);
    // A key pressed while focused (SDL key codes).
    void OnKey(KeyCode key);

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Set(std::string text, bool notify);
    void EndFocus(bool notify);
    void RefreshDisplay();

    std::string _text;
    int _characterLimit = 0;
    bool _focused = false;
    float _caretTime = 0.0f;
};

// Characters (code points) in a UTF-8 string.
std::size_t Utf8Length(const std::string& utf8);
// The first `count` characters of a UTF-8 string.
std::string Utf8Prefix(const std::string& utf8, std::size_t count);

}  // namespace Engine
