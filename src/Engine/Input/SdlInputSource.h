#pragma once
#include "Engine/Input/IInputSource.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace Engine {

// Drains SDL's event queue each frame. Mouse, finger and key events become raw input (fingers
// scaled from SDL's 0..1 range to the window's pixels); SDL's own mouse-from-touch and
// touch-from-mouse copies are dropped, as the input makes its own mouse touch. Fingers still down
// are canceled when the window loses focus or the app goes to the background.
class SdlInputSource final : public IInputSource {
public:
    // The window whose size scales finger positions.
    explicit SdlInputSource(SDL_Window* window) : _window(window) {}

    // Closing the window (SDL's quit request).
    void SetQuitCallback(std::function<void()> callback) { _onQuit = std::move(callback); }
    // Text typed while SDL text input is on, for the focused text field.
    void SetTextInputCallback(std::function<void(const std::string&)> callback) { _onText = std::move(callback); }
    // Every event that is not input (window, app life cycle), since this source empties the queue.
    void SetOtherEventCallback(std::function<void(const SDL_Event&)> callback) { _onOther = std::move(callback); }

    void Poll(std::vector<RawInputEvent>& events) override;

private:
    void Translate(const SDL_Event& e, std::vector<RawInputEvent>& events);
    void CancelFingers(std::vector<RawInputEvent>& events);
    static int ButtonIndex(Uint8 sdlButton);

    SDL_Window* _window;
    std::function<void()> _onQuit;
    std::function<void(const std::string&)> _onText;
    std::function<void(const SDL_Event&)> _onOther;
    std::set<std::int64_t> _fingersDown;
    bool _warnedNoWindow = false;
};

}  // namespace Engine
