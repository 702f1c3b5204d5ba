#pragma once
#include "Engine/Camera/Camera.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

namespace Infrastructure {

// Put on the main camera: code without a scene reference finds the camera here.
class SingletonCamera final : public Engine::Component {
public:
    // The camera on this component's node while one exists; empty otherwise.
    static Engine::Ref<Engine::Camera> Instance;
    static Engine::OwnedEvent<SingletonCamera, Engine::Camera&> OnCameraAssigned;
    static Engine::OwnedEvent<SingletonCamera> OnCameraUnassigned;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _assigned = false;
};

}  // namespace Infrastructure
