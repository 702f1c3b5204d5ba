/*
 * Plays a timed loading bar and then enters the main state; the bar follows elapsed time, not real
 * loading work. Entering starts the fill coroutine, and leaving starts a second one that fades the
 * loading screen out over the next screen.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/InitialLoadingState.h"

#include "Engine/Runtime/Time.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"

#include <algorithm>

namespace Infrastructure {

void InitialLoadingState::SetProgress(float value) {
    if (LoadingScreen* screen = Screen(); screen && screen->ProgressBar) screen->ProgressBar->SetValue(value);
}

void InitialLoadingState::EnterHook() {
    SetProgress(0.0f);
    _coroutineHandler.StartCoroutine(LoadingFlow());
}

Engine::Task<> InitialLoadingState::LoadingFlow() {
    float elapsed = 0.0f;
    std::size_t checkpoint = 0;
    while (elapsed < _fillDuration) {
        elapsed += Engine::Time::DeltaTime();
        const float value = std::clamp(elapsed / _fillDuration, 0.0f, 1.0f);
        // With a fill of 0.3 seconds, the 0.6 checkpoint is reached at about 0.18 seconds elapsed.
        SetProgress(value);
        // One checkpoint a pass, so a long frame still pauses at each.
        if (checkpoint < _pauseCheckpoints.size() && value >= _pauseCheckpoints[checkpoint]) {
            ++checkpoint;
            co_await Engine::DelayMs(_pauseDelayMs);
        }
        co_await Engine::NextFrame();
    }
    SetProgress(1.0f);
    co_await Engine::DelayMs(_finalDelayMs);
    _stateMachine.Enter<MainState>();
}

// The fade must outlast this state, so it runs as a coroutine; the state's own exit does not hide
// the screen.
void InitialLoadingState::ExitHook() { _coroutineHandler.StartCoroutine(HideLate()); }

Engine::Task<> InitialLoadingState::HideLate() {
    // Over the half second it stays up, the loading screen fades out over the menu.
    LoadingScreen* screen = Screen();
    // Held as a reference and tested again after each frame, as the screen may be destroyed during
    // the fade.
    const Engine::Ref<LoadingScreen> target = screen;
    float elapsed = 0.0f;
    while (elapsed < HandOverSeconds) {
        if (target && target->Group) target->Group->Alpha = 1.0f - elapsed / HandOverSeconds;
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
    }
    if (!target) co_return;
    target->Hide();
    // Opacity is restored only once the screen is hidden, so it does not flash back and a later
    // showing starts opaque.
    if (target->Group) target->Group->Alpha = 1.0f;
}

}  // namespace Infrastructure
