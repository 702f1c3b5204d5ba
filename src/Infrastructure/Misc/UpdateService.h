#pragma once
#include "Engine/Container/Lifecycle.h"
#include "Infrastructure/Misc/IUpdateService.h"

namespace Infrastructure {

// Raises the frame events from the container's tick callbacks: Tick in the frame's update step,
// FixedTick in each fixed step, LateTick after every per-frame step of the frame.
class UpdateService final : public IUpdateService, public Engine::ITickable, public Engine::IFixedTickable, public Engine::ILateTickable {
public:
    Engine::Event<>& OnUpdate() override { return _onUpdate; }
    Engine::Event<>& OnFixedUpdate() override { return _onFixedUpdate; }
    Engine::Event<>& OnLateUpdate() override { return _onLateUpdate; }

    void Tick() override { _onUpdate.Raise(); }
    void FixedTick() override { _onFixedUpdate.Raise(); }
    void LateTick() override { _onLateUpdate.Raise(); }

private:
    Engine::EventSource<> _onUpdate;
    Engine::EventSource<> _onFixedUpdate;
    Engine::EventSource<> _onLateUpdate;
};

}  // namespace Infrastructure
