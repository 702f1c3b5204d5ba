#pragma once
#include "Engine/Input/IInputSource.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace Engine {

// Input for tests: every action is queued as a frame of its own (one Poll per frame) unless
// InSameFrame() came just before it. Positions are window pixels.
class ScriptedInputSource final : public IInputSource {
public:
    ScriptedInputSource& TouchDown(glm::vec2 position, std::int64_t fingerId = 0);
    ScriptedInputSource& TouchMove(glm::vec2 position, std::int64_t fingerId = 0);
    ScriptedInputSource& TouchUp(glm::vec2 position, std::int64_t fingerId = 0);
    ScriptedInputSource& Cancel(std::int64_t fingerId = 0);
    // Down, then up at the same point the next frame.
    ScriptedInputSource& Tap(glm::vec2 position, std::int64_t fingerId = 0);
    // Down at from; then `steps` frames of moves evenly along the way, the last one at to
    // (at least one); then up at to.
    ScriptedInputSource& Drag(glm::vec2 from, glm::vec2 to, int steps, std::int64_t fingerId = 0);

    ScriptedInputSource& MouseMove(glm::vec2 position);
    ScriptedInputSource& MouseDown(int button, glm::vec2 position);
    ScriptedInputSource& MouseUp(int button, glm::vec2 position);
    ScriptedInputSource& KeyDown(KeyCode key);
    ScriptedInputSource& KeyUp(KeyCode key);

    // Frames in which nothing happens.
    ScriptedInputSource& Idle(int frames = 1);
    // The next action goes into the last queued frame instead of a new one.
    ScriptedInputSource& InSameFrame();

    std::size_t PendingFrames() const { return _frames.size(); }

    // Hands out the next queued frame.
    void Poll(std::vector<RawInputEvent>& events) override;

private:
    ScriptedInputSource& Queue(const RawInputEvent& e);
    std::vector<RawInputEvent>& NextFrame();

    std::deque<std::vector<RawInputEvent>> _frames;
    bool _joinNext = false;
};

}  // namespace Engine
