/*
 * Checks how an editable text field gains focus, takes text and keys, and reports changes. A tap
 * makes the event system select the field's node, and submitted text then goes to whichever field
 * is selected. The fixture records the change and end-of-edit callbacks in two lists. Keys are
 * handed to the field directly, except in the last fixture, where they come from a scripted input
 * source.
 */
#include "Engine/Input/Input.h"
#include "Engine/Input/ScopedInput.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "UITestSupport.h"

#include <SDL.h>

using namespace Engine;
using ::testing::ElementsAre;

namespace {

class TextInputFieldTest : public UITest {
protected:
    Image& background = ImageBox("NameField", {0, 0}, {600, 100});
    Text& shown = Box("Text", {0, 0}, {580, 90}, &background.Node()).Node().AddComponent<Text>();
    Text& placeholder = Box("Placeholder", {0, 0}, {580, 90}, &background.Node()).Node().AddComponent<Text>();
    // Members are built in declaration order, so the three graphics exist before MakeField uses
    // them. The two lists below do not exist yet, so MakeField may register callbacks that write
    // to them but must not trigger one.
    InputField& field = MakeField();
    std::vector<std::string> changed, ended;

    InputField& MakeField() {
        InputField& f = background.Node().AddComponent<InputField>();
        f.TargetGraphic = &background;
        f.TextComponent = &shown;
        f.Placeholder = &placeholder;
        placeholder.SetText("Your name");
        f.OnValueChanged.Add([this](const std::string& s) { changed.push_back(s); });
        f.OnEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
        return f;
    }
    void Focus() { Tap(At({0, 0})); }
};

TEST_F(TextInputFieldTest, AClickFocusesAndTypingAppends) {
    events.SubmitTextInput("ignored");  // nothing is focused yet
    EXPECT_EQ(field.GetText(), "");
    Focus();
    EXPECT_TRUE(field.IsFocused());
    EXPECT_EQ(events.Selected(), &background.Node());
    events.SubmitTextInput("Al");
    events.SubmitTextInput("ex");
    EXPECT_EQ(field.GetText(), "Alex");
    // Each submission gives one callback carrying the whole text, not just the added piece.
    EXPECT_THAT(changed, ElementsAre("Al", "Alex"));
    EXPECT_FALSE(placeholder.Enabled());
}

TEST_F(TextInputFieldTest, TheCharacterLimitCountsCharacters) {
    field.SetCharacterLimit(5);
    Focus();
    events.SubmitTextInput("abcdefg");
    EXPECT_EQ(field.GetText(), "abcde");
    events.SubmitTextInput("x");
    EXPECT_EQ(field.GetText(), "abcde");
    // The x found the field full, so the text did not change and no second callback came.
    EXPECT_THAT(changed, ElementsAre("abcde"));

    field.SetText("");
    field.SetCharacterLimit(3);
    events.SubmitTextInput("h\xC3\xA9llo");  // "héllo": é is two bytes but one character
    EXPECT_EQ(field.GetText(), "h\xC3\xA9l");
    // Backspace also works on characters: the first removes l, the second both bytes of é.
    // Removing single bytes would leave a broken sequence after h.
    field.OnKey(SDLK_BACKSPACE);
    field.OnKey(SDLK_BACKSPACE);
    EXPECT_EQ(field.GetText(), "h");

    // Zero means no limit.
    field.SetCharacterLimit(0);
    field.SetText("a long name that no limit cuts");
    EXPECT_EQ(field.GetText(), "a long name that no limit cuts");
}

TEST_F(TextInputFieldTest, ControlCharactersAreDropped) {
    Focus();
    events.SubmitTextInput("a\tb\nc\x7F");
    EXPECT_EQ(field.GetText(), "abc");
}

TEST_F(TextInputFieldTest, EnterOrAPressElsewhereEndsTheEdit) {
    Focus();
    events.SubmitTextInput("Max");
    field.OnKey(SDLK_RETURN);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(events.Selected(), nullptr);
    EXPECT_THAT(ended, ElementsAre("Max"));
    events.SubmitTextInput("!");
    EXPECT_EQ(field.GetText(), "Max");

    Focus();
    Tap(At({0, 700}));  // empty canvas
    EXPECT_FALSE(field.IsFocused());
    // Ending an edit reports the text even when it did not change, hence the second Max.
    EXPECT_THAT(ended, ElementsAre("Max", "Max"));

    // Pressing the field itself keeps the focus.
    Focus();
    Tap(At({100, 0}));
    EXPECT_TRUE(field.IsFocused());
}

TEST_F(TextInputFieldTest, ThePlaceholderShowsOnlyWhileEmptyAndTheTextShowsACaretWhileFocused) {
    runtime.Step(Dt);
    EXPECT_TRUE(placeholder.Enabled());
    field.SetText("Ann");
    EXPECT_FALSE(placeholder.Enabled());
    EXPECT_EQ(shown.GetText(), "Ann");
    Focus();
    // The caret is added to the displayed text only while focused, and it blinks: half a second
    // later it is in its hidden phase.
    EXPECT_EQ(shown.GetText(), "Ann|");
    runtime.StepSeconds(0.5, Dt);
    EXPECT_EQ(shown.GetText(), "Ann");
    field.DeactivateInputField();
    EXPECT_EQ(shown.GetText(), "Ann");
}

TEST_F(TextInputFieldTest, ANonInteractableFieldCannotBeFocused) {
    field.SetInteractable(false);
    Focus();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(events.Selected(), nullptr);
}

class TextInputFieldKeysTest : public TextInputFieldTest {
protected:
    ScriptedInputSource source;
    Input input{source};
    ScopedInput scoped{input, runtime};
};

TEST_F(TextInputFieldKeysTest, KeysComeFromTheInput) {
    source.Tap(At({0, 0}));
    runtime.StepFrames(3, Dt);
    ASSERT_TRUE(field.IsFocused());
    events.SubmitTextInput("Zoe");
    // The script only queues these keys; they reach the field as the frames below run. Backspace
    // must come before return, which ends the edit and drops the focus.
    source.KeyDown(SDLK_BACKSPACE).KeyUp(SDLK_BACKSPACE).KeyDown(SDLK_RETURN);
    runtime.StepFrames(4, Dt);
    EXPECT_EQ(field.GetText(), "Zo");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_THAT(ended, ElementsAre("Zo"));
}

}  // namespace
