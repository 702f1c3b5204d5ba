#pragma once

namespace Engine {

// Runs every live tween once per frame (placeholder until the tween system lands).
class TweenManager {
public:
    void Update(float scaledDelta, float unscaledDelta) {}
    void KillAll(bool complete) {}
};

}  // namespace Engine
