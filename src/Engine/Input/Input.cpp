/*
 * Turns raw platform events into one frame's state of touches, mouse and keys, with the left mouse
 * button standing in as a touch when there are no finger touches. BeginFrame drives it: events
 * held over from the last frame come first, then newly polled ones, applied one by one. Within a
 * frame a finger or the mouse takes either a run of moves or one press or release, and a key takes
 * one press or release. What does not fit waits for the next frame, so a quick tap is still seen
 * as a press and then a release.
 */
#include "Engine/Input/Input.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

// Returned by reference so the slot can be assigned as well as read; it is null until an input is
// put there.
Input*& Input::CurrentSlot() {
    static Input* current = nullptr;
    return current;
}

Input& Input::Current() {
    if (!CurrentSlot()) throw std::logic_error("No input is registered for this frame");
    return *CurrentSlot();
}

bool Input::HasCurrent() { return CurrentSlot() != nullptr; }

void Input::SetScreenMapping(glm::vec2 scale, glm::vec2 offset) {
    // Written as !(x > 0) so that NaN is refused along with zero and negatives. A refused mapping
    // leaves the previous one in force.
    if (!(scale.x > 0.0f) || !(scale.y > 0.0f) || !std::isfinite(scale.x) || !std::isfinite(scale.y) || !std::isfinite(offset.x) ||
        !std::isfinite(offset.y)) {
        Log::Warning("Input: ignored screen mapping with scale ({0}, {1})", scale.x, scale.y);
        return;
    }
    // With scale 2 and offset (100, 0), window point (300, 200) becomes (100, 100).
    _mapping = [scale, offset](glm::vec2 window) { return (window - offset) / scale; };
}

// An empty function brings back plain window coordinates, as Map then returns its argument.
void Input::SetScreenMapping(std::function<glm::vec2(glm::vec2)> mapping) { _mapping = std::move(mapping); }

glm::vec2 Input::Map(glm::vec2 window) const { return _mapping ? _mapping(window) : window; }

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) throw std::out_of_range("Touch index out of range");
    return _reported[static_cast<std::size_t>(index)];
}

// The button number is checked before it is used as an index; one that ValidButton rejects reads
// as not pressed.
bool Input::GetMouseButton(int button) const { return ValidButton(button) && _mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) const { return ValidButton(button) && _mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) const { return ValidButton(button) && _mouseUp[button]; }

// The pointer goes stale once _touches grows or is erased from.
Touch* Input::FindTouch(std::int64_t fingerId) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.FingerId == fingerId; });
    return it == _touches.end() ? nullptr : &*it;
}

// Names what an event belongs to. The first number keeps the groups apart, so finger 5 and key
// code 5 do not collide. All mouse buttons share one key, so a left and a right press arriving
// together are spread over two frames.
Input::EntityKey Input::KeyOf(const RawInputEvent& e) {
    switch (e.Kind) {
        case RawInputKind::TouchDown:
        case RawInputKind::TouchMove:
        case RawInputKind::TouchUp:
        case RawInputKind::TouchCancel: return {0, e.FingerId};
        case RawInputKind::MouseMove:
        case RawInputKind::MouseDown:
        case RawInputKind::MouseUp: return {1, 0};
        case RawInputKind::KeyDown:
        case RawInputKind::KeyUp: break;
    }
    return {2, e.Key};
}

void Input::BeginFrame() {
    _frameEvents.clear();
    // Held-over events go in ahead of the polled ones to keep their order. The swap also leaves
    // _deferred empty, ready to be filled while _frameEvents is being walked.
    _frameEvents.swap(_deferred);
    if (_source) _source->Poll(_frameEvents);

    // Ended and canceled touches were reported last frame.
    std::erase_if(_touches, [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
    // A touch that gets no event this frame stays as set here: stationary, with no movement.
    for (auto& t : _touches) {
        t.DeltaPosition = glm::vec2(0.0f);
        t.Phase = TouchPhase::Stationary;
    }
    _mouseDown.fill(false);
    _mouseUp.fill(false);
    _keysDown.clear();
    _changes.clear();
    _deferredKeys.clear();

    for (const auto& e : _frameEvents) Apply(e, _deferred);
    _frameEvents.clear();

    // Moves that cancel out, such as 10 to 15 and back to 10, add up to no movement and are
    // reported as stationary.
    for (auto& t : _touches)
        if (t.Phase == TouchPhase::Moved && t.DeltaPosition == glm::vec2(0.0f)) t.Phase = TouchPhase::Stationary;

    UpdateMouseTouch();
}

// Applies one event, or queues it if its finger, mouse or key has already changed in a way that
// cannot share the frame.
void Input::Apply(const RawInputEvent& e, std::vector<RawInputEvent>& deferred) {
    const EntityKey key = KeyOf(e);
    // Once one event of a finger, the mouse or a key waits, the ones after it wait too, in order.
    if (_deferredKeys.count(key)) {
        deferred.push_back(e);
        return;
    }
    auto it = std::find_if(_changes.begin(), _changes.end(), [&](const auto& c) { return c.first == key; });
    if (it == _changes.end()) {
        _changes.emplace_back(key, Change::None);
        // Adding an element may move the vector's storage, so the iterator is taken afresh.
        it = _changes.end() - 1;
    }
    bool applied = true;
    switch (key.first) {
        case 0: applied = ApplyTouch(e, it->second); break;
        case 1: applied = ApplyMouse(e, it->second); break;
        default: applied = ApplyKey(e, it->second); break;
    }
    if (!applied) {
        _deferredKeys.insert(key);
        deferred.push_back(e);
    }
}

// Returns false when the event must wait for a later frame. True means it is finished with, which
// includes events for a finger that is not known.
bool Input::ApplyTouch(const RawInputEvent& e, Change& change) {
    const glm::vec2 position = Map(e.Position);
    Touch* touch = FindTouch(e.FingerId);
    switch (e.Kind) {
        case RawInputKind::TouchDown:
            // A press arriving in the same frame as the finger's release waits, so the ended touch
            // is reported before a new one begins.
            if (change != Change::None) return false;
            if (touch) {  // a press without the release before it: keep the finger, take the position
                touch->DeltaPosition += position - touch->Position;
                touch->Position = position;
                touch->Phase = TouchPhase::Moved;
                change = Change::Moved;
                return true;
            }
            _touches.push_back(Touch{e.FingerId, position, glm::vec2(0.0f), TouchPhase::Began});
            change = Change::Switched;
            return true;
        case RawInputKind::TouchMove:
            // A move right after the press waits, so the touch is seen for one frame at the place
            // where it began.
            if (change == Change::Switched) return false;
            if (!touch) return true;
            // Added up, because several moves may share a frame: 3 and then 4 pixels report 7.
            touch->DeltaPosition += position - touch->Position;
            touch->Position = position;
            touch->Phase = TouchPhase::Moved;
            change = Change::Moved;
            return true;
        case RawInputKind::TouchUp:
            if (change != Change::None) return false;
            if (!touch) return true;
            touch->DeltaPosition = position - touch->Position;
            touch->Position = position;
            // The touch stays in the list with this phase until the next BeginFrame removes it,
            // which lets callers see the end.
            touch->Phase = TouchPhase::Ended;
            change = Change::Switched;
            return true;
        case RawInputKind::TouchCancel:
            if (change != Change::None) return false;
            if (!touch) return true;
            touch->Phase = TouchPhase::Canceled;
            change = Change::Switched;
            return true;
        default: return true;
    }
}

bool Input::ApplyMouse(const RawInputEvent& e, Change& change) {
    const glm::vec2 position = Map(e.Position);
    switch (e.Kind) {
        case RawInputKind::MouseMove:
            // The position of a press or release must hold for its whole frame, so a later move
            // waits.
            if (change == Change::Switched) return false;
            _mousePosition = position;
            change = Change::Moved;
            return true;
        case RawInputKind::MouseDown:
            // A repeated press is dropped before the change test, so it neither waits nor holds
            // back the events behind it.
            if (!ValidButton(e.Button) || _mouseHeld[e.Button]) return true;
            if (change != Change::None) return false;
            _mouseHeld[e.Button] = true;
            _mouseDown[e.Button] = true;
            _mousePosition = position;
            change = Change::Switched;
            return true;
        case RawInputKind::MouseUp:
            if (!ValidButton(e.Button) || !_mouseHeld[e.Button]) return true;
            if (change != Change::None) return false;
            _mouseHeld[e.Button] = false;
            _mouseUp[e.Button] = true;
            _mousePosition = position;
            change = Change::Switched;
            return true;
        default: return true;
    }
}

bool Input::ApplyKey(const RawInputEvent& e, Change& change) {
    const bool held = _keysHeld.count(e.Key) > 0;
    if (e.Kind == RawInputKind::KeyDown) {
        // Key repeats while held end here and do not count as a change, so a release behind one
        // can still apply in the same frame.
        if (held) return true;
        if (change != Change::None) return false;
        _keysHeld.insert(e.Key);
        _keysDown.insert(e.Key);
    } else {
        if (!held) return true;
        if (change != Change::None) return false;
        _keysHeld.erase(e.Key);
    }
    change = Change::Switched;
    return true;
}

// Builds the list of touches that callers see. It runs after all events are applied, since it
// depends on the final button state and position of the frame.
void Input::UpdateMouseTouch() {
    if (!_touches.empty()) {
        // Real fingers win; a left press they interrupt stays out until it is released.
        _mouseTouchActive = false;
        _mouseTouchSuppressed = _mouseHeld[0];
        _reported = _touches;
        return;
    }
    _reported.clear();
    const glm::vec2 position = _mousePosition;
    if (_mouseDown[0] && !_mouseTouchSuppressed) {
        _mouseTouchActive = true;
        _reported.push_back(Touch{MouseFingerId, position, glm::vec2(0.0f), TouchPhase::Began});
    } else if (_mouseTouchActive && _mouseUp[0]) {
        _mouseTouchActive = false;
        // The release may carry a new position, so the last stretch of movement is reported with
        // the end.
        _reported.push_back(Touch{MouseFingerId, position, position - _mouseTouchLast, TouchPhase::Ended});
    } else if (_mouseTouchActive) {
        const glm::vec2 delta = position - _mouseTouchLast;
        _reported.push_back(Touch{MouseFingerId, position, delta, delta == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved});
    }
    // Cleared only after the branches above, once the button is up, so the next press can start a
    // touch again.
    if (!_mouseHeld[0]) _mouseTouchSuppressed = false;
    // Kept for the next frame's delta: 100 now and 104 then gives 4 and a moved phase.
    _mouseTouchLast = position;
}

}  // namespace Engine
