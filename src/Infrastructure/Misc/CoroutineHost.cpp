#include "Infrastructure/Misc/CoroutineHost.h"

#include "Engine/Container/Container.h"

namespace Infrastructure {

void CoroutineHost::InstallBindings(Engine::Container& container) { container.BindInstance<CoroutineHost, ICoroutineHandler>(*this); }

CoroutineHandle CoroutineHost::StartCoroutine(Engine::Task<> routine) { return StartRoutine(routine); }

void CoroutineHost::StopCoroutine(const Engine::Task<>& routine) {
    // A task names its routine by its shared state, the same thing a handle holds.
    StopRoutine(CoroutineHandle{routine.State()});
}

void CoroutineHost::StopCoroutine(const CoroutineHandle& handle) { StopRoutine(handle); }

}  // namespace Infrastructure
