#pragma once
#include "Engine/Input/IInputSource.h"
#include "Engine/Scene/Component.h"

namespace Mechanics {

// Developer aid: a key freezes game time and the next press brings back the scale it froze.
class TimeScaleToggleRuntime : public Engine::Component {
public:
    Engine::KeyCode toggleKey;

    TimeScaleToggleRuntime();

    bool IsStopped() const { return _isStopped; }

protected:
    void Update() override;

private:
    float _cachedTimeScale = 1.0f;
    bool _isStopped = false;
};

}  // namespace Mechanics
