/*
 * Builds a queue of input frames through chained calls and hands out one of them per Poll. The
 * touch, mouse and key actions all go through Queue, which asks NextFrame for the frame to write
 * to. Tap and Drag are composed of those same actions, so they take several frames.
 */
#include "Engine/Input/ScriptedInputSource.h"

#include <algorithm>

namespace Engine {

// The join request is used up by this call whether or not it had a frame to join. When the queue
// is empty, a new frame is started in spite of the request.
std::vector<RawInputEvent>& ScriptedInputSource::NextFrame() {
    if (!_joinNext || _frames.empty()) _frames.emplace_back();
    _joinNext = false;
    return _frames.back();
}

ScriptedInputSource& ScriptedInputSource::Queue(const RawInputEvent& e) {
    NextFrame().push_back(e);
    return *this;
}

ScriptedInputSource& ScriptedInputSource::TouchDown(glm::vec2 position, std::int64_t fingerId) {
    return Queue(RawInputEvent::Touch(RawInputKind::TouchDown, fingerId, position));
}

ScriptedInputSource& ScriptedInputSource::TouchMove(glm::vec2 position, std::int64_t fingerId) {
    return Queue(RawInputEvent::Touch(RawInputKind::TouchMove, fingerId, position));
}

ScriptedInputSource& ScriptedInputSource::TouchUp(glm::vec2 position, std::int64_t fingerId) {
    return Queue(RawInputEvent::Touch(RawInputKind::TouchUp, fingerId, position));
}

ScriptedInputSource& ScriptedInputSource::Cancel(std::int64_t fingerId) {
    return Queue(RawInputEvent::Touch(RawInputKind::TouchCancel, fingerId, glm::vec2(0.0f)));
}

// After InSameFrame only the down joins the earlier frame; the up still gets a new one.
ScriptedInputSource& ScriptedInputSource::Tap(glm::vec2 position, std::int64_t fingerId) {
    TouchDown(position, fingerId);
    return TouchUp(position, fingerId);
}

ScriptedInputSource& ScriptedInputSource::Drag(glm::vec2 from, glm::vec2 to, int steps, std::int64_t fingerId) {
    // With 0 steps or fewer the loop would send no move at all, so one is forced.
    steps = std::max(steps, 1);
    TouchDown(from, fingerId);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Four steps from (0,0) to (100,0) move to x = 25, 50, 75 and 100, six frames in all with
        // the down and the up. The last move uses the end point itself, so rounding cannot leave
        // it slightly off.
        TouchMove(i == steps ? to : from + (to - from) * t, fingerId);
    }
    return TouchUp(to, fingerId);
}

ScriptedInputSource& ScriptedInputSource::MouseMove(glm::vec2 position) {
    return Queue(RawInputEvent::Mouse(RawInputKind::MouseMove, 0, position));
}

ScriptedInputSource& ScriptedInputSource::MouseDown(int button, glm::vec2 position) {
    return Queue(RawInputEvent::Mouse(RawInputKind::MouseDown, button, position));
}

ScriptedInputSource& ScriptedInputSource::MouseUp(int button, glm::vec2 position) {
    return Queue(RawInputEvent::Mouse(RawInputKind::MouseUp, button, position));
}

ScriptedInputSource& ScriptedInputSource::KeyDown(KeyCode key) { return Queue(RawInputEvent::Keyboard(RawInputKind::KeyDown, key)); }

ScriptedInputSource& ScriptedInputSource::KeyUp(KeyCode key) { return Queue(RawInputEvent::Keyboard(RawInputKind::KeyUp, key)); }

ScriptedInputSource& ScriptedInputSource::Idle(int frames) {
    // Each round adds an empty frame, which Poll later hands out as no events. Right after
    // InSameFrame the first round only uses up the join.
    for (int i = 0; i < frames; ++i) NextFrame();
    return *this;
}

ScriptedInputSource& ScriptedInputSource::InSameFrame() {
    _joinNext = true;
    return *this;
}

void ScriptedInputSource::Poll(std::vector<RawInputEvent>& events) {
    if (_frames.empty()) return;
    auto& frame = _frames.front();
    // The events are copied out before the pop, which destroys the frame they are in.
    events.insert(events.end(), frame.begin(), frame.end());
    _frames.pop_front();
}

}  // namespace Engine
