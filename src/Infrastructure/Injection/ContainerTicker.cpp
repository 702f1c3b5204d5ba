/*
 * Forwards three stages of the frame loop to a container and keeps the callback ids so Detach can
 * remove them.
 */
#include "Infrastructure/Injection/ContainerTicker.h"

#include "Engine/Runtime/Runtime.h"

namespace Infrastructure {

void ContainerTicker::Attach(Engine::Container& container) {
    Detach();
    auto& runtime = Engine::Runtime::Current();
    // The callbacks hold the container by reference, so they must be detached before it is
    // destroyed.
    _tick = runtime.AddStageCallback(Engine::FrameStage::Update, [&container] { container.Tick(); });
    _fixed = runtime.AddStageCallback(Engine::FrameStage::Fixed, [&container] { container.FixedTick(); });
    _late = runtime.AddStageCallback(Engine::FrameStage::Late, [&container] { container.LateTick(); });
}

void ContainerTicker::Detach() {
    if (!Engine::Runtime::HasCurrent()) return;
    auto& runtime = Engine::Runtime::Current();
    // An id of 0 means not registered, so Detach can be repeated.
    for (auto* id : {&_tick, &_fixed, &_late}) {
        if (*id) runtime.RemoveStageCallback(*id);
        *id = 0;
    }
}

}  // namespace Infrastructure
