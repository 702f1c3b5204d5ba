#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// An SDL keycode (SDLK_...).
using KeyCode = std::int32_t;

enum class RawInputKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp };

// One platform event, before the input turns it into this frame's state. Positions are window
// pixels, origin top-left, y down. Mouse buttons: 0 left, 1 right, 2 middle.
struct RawInputEvent {
    RawInputKind Kind = RawInputKind::MouseMove;
    std::int64_t FingerId = 0;
    int Button = 0;
    KeyCode Key = 0;
    glm::vec2 Position{0.0f};

    static RawInputEvent Touch(RawInputKind kind, std::int64_t fingerId, glm::vec2 position) {
        RawInputEvent e;
        e.Kind = kind;
        e.FingerId = fingerId;
        e.Position = position;
        return e;
    }
    static RawInputEvent Mouse(RawInputKind kind, int button, glm::vec2 position) {
        RawInputEvent e;
        e.Kind = kind;
        e.Button = button;
        e.Position = position;
        return e;
    }
    static RawInputEvent Keyboard(RawInputKind kind, KeyCode key) {
        RawInputEvent e;
        e.Kind = kind;
        e.Key = key;
        return e;
    }
};

// Where raw events come from: the platform (SDL) or a script (tests).
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends the events that arrived since the last call; called once per frame.
    virtual void Poll(std::vector<RawInputEvent>& events) = 0;
};

}  // namespace Engine
