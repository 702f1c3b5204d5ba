#pragma once
#include "Engine/Input/IInputSource.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in this frame. Positions are logical screen pixels, origin top-left, y down.
struct Touch {
    std::int64_t FingerId = 0;
    glm::vec2 Position{0.0f};
    glm::vec2 DeltaPosition{0.0f};
    TouchPhase Phase = TouchPhase::Began;
};

// The pointer and keyboard state of one frame, built from an input source by BeginFrame.
//
// Each finger, mouse and key changes at most once per frame: a press and its release that
// arrive in the same frame are seen as a press this frame and a release the next, so a quick tap
// is never lost. Moves of a finger within one frame add up into one Moved touch. Ended and
// Canceled touches are reported for one frame, then removed. While no real finger touches, a
// held left mouse button is reported as a touch (FingerId MouseFingerId).
class Input {
public:
    static constexpr int MouseButtonCount = 3;  // 0 left, 1 right, 2 middle
    static constexpr std::int64_t MouseFingerId = -1;

    Input() = default;
    explicit Input(IInputSource& source) : _source(&source) {}
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The source is not owned; nullptr reads nothing.
    void SetSource(IInputSource* source) { _source = source; }

    // Window pixels -> logical screen pixels, for a letterboxed or scaled screen. With a scale and
    // offset the screen is drawn at window = logical * scale + offset.
    void SetScreenMapping(glm::vec2 scale, glm::vec2 offset);
    void SetScreenMapping(std::function<glm::vec2(glm::vec2 windowPixels)> mapping);

    // Called once per frame at the start of the input stage.
    void BeginFrame();

    int TouchCount() const { return static_cast<int>(_reported.size()); }
    // Throws std::out_of_range outside 0..TouchCount()-1.
    const Touch& GetTouch(int index) const;

    glm::vec2 MousePosition() const { return _mousePosition; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    bool GetKey(KeyCode key) const { return _keysHeld.count(key) > 0; }
    bool GetKeyDown(KeyCode key) const { return _keysDown.count(key) > 0; }

    // The input of the running frame, for game code (see ScopedInput).
    static Input& Current();
    static bool HasCurrent();

private:
    friend class ScopedInput;
    static Input*& CurrentSlot();

    // What a finger, the mouse or a key did so far this frame.
    enum class Change { None, Moved, Switched };
    using EntityKey = std::pair<int, std::int64_t>;

    void Apply(const RawInputEvent& e, std::vector<RawInputEvent>& deferred);
    bool ApplyTouch(const RawInputEvent& e, Change& change);
    bool ApplyMouse(const RawInputEvent& e, Change& change);
    bool ApplyKey(const RawInputEvent& e, Change& change);
    void UpdateMouseTouch();
    glm::vec2 Map(glm::vec2 window) const;
    Touch* FindTouch(std::int64_t fingerId);
    static EntityKey KeyOf(const RawInputEvent& e);
    static bool ValidButton(int button) { return button >= 0 && button < MouseButtonCount; }

    IInputSource* _source = nullptr;
    std::function<glm::vec2(glm::vec2)> _mapping;

    std::vector<RawInputEvent> _deferred;  // events held over for the next frame, in arrival order
    std::vector<RawInputEvent> _frameEvents;
    std::vector<std::pair<EntityKey, Change>> _changes;  // this frame
    std::set<EntityKey> _deferredKeys;                   // this frame

    std::vector<Touch> _touches;   // real fingers, in the order they began
    std::vector<Touch> _reported;  // this frame's list: the real fingers, or the mouse touch

    glm::vec2 _mousePosition{0.0f};
    std::array<bool, MouseButtonCount> _mouseHeld{}, _mouseDown{}, _mouseUp{};
    bool _mouseTouchActive = false;
    bool _mouseTouchSuppressed = false;  // a press that a real finger interrupted, until released
    glm::vec2 _mouseTouchLast{0.0f};

    std::set<KeyCode> _keysHeld, _keysDown;
};

}  // namespace Engine
