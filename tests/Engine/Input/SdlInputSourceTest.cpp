/*
 * Pushes hand-made SDL events into the real SDL queue and checks what SdlInputSource makes of
 * them. The fixture opens a hidden window and empties the queue, so that a test's Poll sees the
 * events it pushed itself. Fingers, mouse buttons and keys come out as raw events, while quit and
 * typed text go to callbacks. The last test joins the source to an Input and runs one frame
 * through both.
 */
#include "Engine/Input/Input.h"
#include "Engine/Input/SdlInputSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class SdlInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Tests count on this size of 400 by 800: finger positions are scaled by it.
        window = SDL_CreateWindow("input test", 0, 0, 400, 800, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // Pumping first moves waiting system events into the queue, where the flush can drop them.
        // Flushing alone would let them turn up in a test's first poll.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, so the window may be null. It has to go before
        // the video subsystem is shut down.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // SDL copies the event into its queue, so passing the address of the parameter is fine. A
    // result of 1 means queued; 0 would mean that a filter dropped it. A failed assert leaves this
    // helper, not the calling test.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    // SDL gives finger positions as fractions of the window from 0 to 1, hence the floats, while
    // mouse positions are whole pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The last parameter names the device; SDL_TOUCH_MOUSEID marks a mouse event that SDL made
    // from a touch.
    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // A repeat other than 0 marks a key press that comes from holding the key down.
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }

    // Our own events only; the dummy driver may add window events of its own.
    std::vector<RawInputEvent> Poll(SdlInputSource& source) {
        std::vector<RawInputEvent> events;
        source.Poll(events);
        return events;
    }

    SDL_Window* window = nullptr;
};

TEST_F(SdlInputSourceTest, FingersAreScaledToWindowPixelsAndEmulatedCopiesDropped) {
    SdlInputSource source(window);
    // Scaled to the window, 0.5 x 400 = 200 and 0.25 x 800 = 200. The later move gives 0.75 x 400
    // = 300 and 0.5 x 800 = 400.
    Push(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 6, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));                        // touch made from the mouse
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 200, SDL_TOUCH_MOUSEID));  // mouse made from the touch
    Push(Finger(SDL_FINGERMOTION, 5, 0.75f, 0.5f));
    Push(Finger(SDL_FINGERUP, 5, 0.75f, 0.5f));
    const auto events = Poll(source);
    // Five pushed, three left. Were the copies kept, one press would count twice, as a finger and
    // as a mouse.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Kind, RawInputKind::TouchDown);
    EXPECT_EQ(events[0].FingerId, 5);
    EXPECT_EQ(events[0].Position, glm::vec2(200, 200));
    EXPECT_EQ(events[1].Kind, RawInputKind::TouchMove);
    EXPECT_EQ(events[1].Position, glm::vec2(300, 400));
    EXPECT_EQ(events[2].Kind, RawInputKind::TouchUp);
}

TEST_F(SdlInputSourceTest, MouseButtonsMapToLeftRightMiddleAndKeyRepeatsAreDropped) {
    SdlInputSource source(window);
    // SDL numbers the buttons left 1, middle 2, right 3. The source reports right as 1 and middle
    // as 2, so the SDL number cannot be passed on as it is.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 4));
    Push(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 3, 4));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 3, 4));
    Push(Key(SDL_KEYDOWN, SDLK_r));
    Push(Key(SDL_KEYDOWN, SDLK_r, 1));
    Push(Key(SDL_KEYUP, SDLK_r));
    const auto events = Poll(source);
    // Six pushed, four left: the X1 button has no number here, and the repeated key press is
    // dropped so that one press gives one KeyDown.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Kind, RawInputKind::MouseDown);
    EXPECT_EQ(events[0].Button, 1);
    EXPECT_EQ(events[0].Position, glm::vec2(3, 4));
    EXPECT_EQ(events[1].Kind, RawInputKind::MouseUp);
    EXPECT_EQ(events[1].Button, 2);
    EXPECT_EQ(events[2].Kind, RawInputKind::KeyDown);
    EXPECT_EQ(events[2].Key, SDLK_r);
    EXPECT_EQ(events[3].Kind, RawInputKind::KeyUp);
}

TEST_F(SdlInputSourceTest, QuitAndTextGoToTheirCallbacksAndFocusLossCancelsFingers) {
    SdlInputSource source(window);
    int quits = 0;
    std::string typed;
    source.SetQuitCallback([&] { ++quits; });
    source.SetTextInputCallback([&](const std::string& text) { typed += text; });
    // A finger has to be down first, or the loss of focus would have nothing to cancel.
    Push(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Copies within the size of the event's fixed buffer and ends it with a zero. The accented
    // letter shows that text beyond ASCII arrives unchanged.
    SDL_strlcpy(text.text.text, "hé", sizeof(text.text.text));
    Push(text);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);

    const auto events = Poll(source);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(typed, "hé");
    // Only the press and the cancel are raw events. The cancel carries finger 9, though the focus
    // event names no finger: the source remembers which ones are down.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].Kind, RawInputKind::TouchCancel);
    EXPECT_EQ(events[1].FingerId, 9);
}

TEST_F(SdlInputSourceTest, FeedsTheInputThroughAFrame) {
    SdlInputSource source(window);
    Input input(source);
    Push(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    // The fractions become 0.25 x 400 = 100 and 0.5 x 800 = 400. No screen mapping was set, so
    // Input passes window pixels on unchanged.
    EXPECT_EQ(input.GetTouch(0).Position, glm::vec2(100, 400));
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);
}

}  // namespace
