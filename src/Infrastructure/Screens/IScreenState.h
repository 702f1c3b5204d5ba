#pragma once

namespace Infrastructure {

class UIScreen;

// A global state that owns a screen, seen without its screen's type (the back key asks the
// current state's screen what to press).
class IScreenState {
public:
    virtual ~IScreenState() = default;
    // Null when the screen cannot be found.
    virtual UIScreen* StateScreen() = 0;
};

}  // namespace Infrastructure
