#include "Toolkit/Extensions/Components/AnimatorExtensions.h"

#include "Engine/Runtime/Time.h"
#include "Engine/Tasks/Scheduler.h"

namespace Toolkit {
inline namespace AnimatorExtensions {

Engine::Task<> SetAsyncTrigger(Engine::Ref<Engine::Animator> animator, std::string stateName) {
    animator->Play(stateName);
    co_await WaitCurrentAnimation(animator);
}

Engine::Task<> WaitCurrentAnimation(Engine::Ref<Engine::Animator> animator) {
    float counter = 0.0f;
    // operator-> throws once the animator is destroyed, which fails the task.
    while (counter < animator->GetCurrentStateInfo().Length) {
        counter += Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
}

}  // namespace AnimatorExtensions
}  // namespace Toolkit
