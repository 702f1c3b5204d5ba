#pragma once
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/UI/Screens/LoadingScreen.h"

#include <vector>

namespace Infrastructure {

// The first state: fills the loading bar with two short pauses, then enters the main state. The
// loading screen stays up half a second over the main screen, fading out.
class InitialLoadingState final : public BaseScreenState<LoadingScreen> {
public:
    static constexpr std::string_view Name = "InitialLoadingState";
    // How long the loading screen stays up over the main screen, fading out.
    static constexpr float HandOverSeconds = 0.5f;

    using Inject = Engine::Deps<GlobalStateMachine, ICoroutineHandler>;
    InitialLoadingState(GlobalStateMachine& stateMachine, ICoroutineHandler& coroutineHandler)
        : _stateMachine(stateMachine), _coroutineHandler(coroutineHandler) {}

protected:
    bool IsExitHideScreen() const override { return false; }
    void EnterHook() override;
    void ExitHook() override;

private:
    Engine::Task<> LoadingFlow();
    Engine::Task<> HideLate();
    void SetProgress(float value);

    float _fillDuration = 0.3f;
    int _pauseDelayMs = 500;
    int _finalDelayMs = 0;
    std::vector<float> _pauseCheckpoints{0.6f, 0.7f};
    GlobalStateMachine& _stateMachine;
    ICoroutineHandler& _coroutineHandler;
};

}  // namespace Infrastructure
