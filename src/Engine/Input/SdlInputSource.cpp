/*
 * Empties SDL's event queue and translates each event into raw input or passes it to a callback.
 * In Translate, a case that returns has dealt with its event, while one that breaks lets the event
 * go on to the callback for other events. The set of fingers that are down is kept up to date by
 * the finger events, so that CancelFingers knows which touches to end.
 */
#include "Engine/Input/SdlInputSource.h"

#include "Engine/Core/Log.h"

namespace Engine {

void SdlInputSource::Poll(std::vector<RawInputEvent>& events) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, events);
}

// SDL numbers the middle button before the right one, whereas Input has right as 1 and middle as
// 2, so this is a mapping and not a subtraction. Further buttons give -1, and Translate drops
// them.
int SdlInputSource::ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

void SdlInputSource::CancelFingers(std::vector<RawInputEvent>& events) {
    for (auto id : _fingersDown) events.push_back(RawInputEvent::Touch(RawInputKind::TouchCancel, id, glm::vec2(0.0f)));
    // Clearing the set keeps a focus loss followed by a move to the background from canceling the
    // same finger twice.
    _fingersDown.clear();
}

void SdlInputSource::Translate(const SDL_Event& e, std::vector<RawInputEvent>& events) {
    switch (e.type) {
        case SDL_QUIT:
            if (_onQuit) _onQuit();
            return;
        case SDL_TEXTINPUT:
            if (_onText) _onText(std::string(e.text.text));
            return;
        case SDL_KEYDOWN:
            // SDL repeats the key down event while a key is held; only the first one is a press.
            if (!e.key.repeat) events.push_back(RawInputEvent::Keyboard(RawInputKind::KeyDown, e.key.keysym.sym));
            return;
        case SDL_KEYUP: events.push_back(RawInputEvent::Keyboard(RawInputKind::KeyUp, e.key.keysym.sym)); return;
        case SDL_MOUSEMOTION:
            // SDL makes this mouse event from a finger that also arrives as a finger event, so
            // keeping it would count one touch twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            events.push_back(RawInputEvent::Mouse(RawInputKind::MouseMove, 0,
                                                  glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int button = ButtonIndex(e.button.button);
            if (button < 0) return;
            events.push_back(RawInputEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? RawInputKind::MouseDown : RawInputKind::MouseUp, button,
                                                  glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            int width = 0, height = 0;
            if (_window) SDL_GetWindowSize(_window, &width, &height);
            // Both sizes stay 0 without a window, and scaling by them would put every finger at
            // the origin. The warning is given once, not for each event.
            if (width <= 0 || height <= 0) {
                if (!_warnedNoWindow) Log::Warning("Input: finger events dropped, no window size to scale them");
                _warnedNoWindow = true;
                return;
            }
            // In a window 1080 wide, a finger at x = 0.5 lands on pixel 540.
            const glm::vec2 position(e.tfinger.x * static_cast<float>(width), e.tfinger.y * static_cast<float>(height));
            const std::int64_t id = e.tfinger.fingerId;
            RawInputKind kind = RawInputKind::TouchMove;
            if (e.type == SDL_FINGERDOWN) {
                kind = RawInputKind::TouchDown;
                _fingersDown.insert(id);
            } else if (e.type == SDL_FINGERUP) {
                kind = RawInputKind::TouchUp;
                _fingersDown.erase(id);
            }
            events.push_back(RawInputEvent::Touch(kind, id, position));
            return;
        }
        // Breaks instead of returning, so the callback still hears of the life cycle change after
        // the cancels are queued. The same holds for window events.
        case SDL_APP_WILLENTERBACKGROUND: CancelFingers(events); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelFingers(events);
            break;
        default: break;
    }
    if (_onOther) _onOther(e);
}

}  // namespace Engine
