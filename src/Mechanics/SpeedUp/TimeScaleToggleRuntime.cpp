/*
 * Each press of the toggle key switches the global time scale between 0 and the value it had
 * before.
 */
#include "Mechanics/SpeedUp/TimeScaleToggleRuntime.h"

#include "Engine/Input/Input.h"
#include "Engine/Runtime/Time.h"

#include <SDL2/SDL_keycode.h>

namespace Mechanics {

TimeScaleToggleRuntime::TimeScaleToggleRuntime() : toggleKey(SDLK_t) {}

void TimeScaleToggleRuntime::Update() {
    if (!Engine::Input::HasCurrent() || !Engine::Input::Current().GetKeyDown(toggleKey)) return;
    if (!_isStopped) {
        // Read before 0 is written, or the next press would restore 0.
        _cachedTimeScale = Engine::Time::TimeScale();
        Engine::Time::SetTimeScale(0.0f);
        _isStopped = true;
    } else {
        Engine::Time::SetTimeScale(_cachedTimeScale);
        _isStopped = false;
    }
}

}  // namespace Mechanics
