/*
 * Publishes the camera through a static reference and two events. Instance is updated before
 * either event is raised, so a subscriber that reads it sees the state being announced.
 */
#include "Infrastructure/Cameras/SingletonCamera.h"

#include "Engine/Scene/SceneNode.h"

namespace Infrastructure {

Engine::Ref<Engine::Camera> SingletonCamera::Instance;
Engine::OwnedEvent<SingletonCamera, Engine::Camera&> SingletonCamera::OnCameraAssigned;
Engine::OwnedEvent<SingletonCamera> SingletonCamera::OnCameraUnassigned;

void SingletonCamera::Awake() {
    Engine::Camera* camera = Node().GetComponent<Engine::Camera>();
    Instance = camera ? Engine::Ref<Engine::Camera>(*camera) : Engine::Ref<Engine::Camera>();
    _assigned = true;
    if (camera) OnCameraAssigned.Raise(*camera);
}

void SingletonCamera::OnDestroy() {
    // Without an earlier Awake there is nothing to withdraw, so the shared reference stays
    // untouched.
    if (!_assigned) return;
    _assigned = false;
    Instance.Reset();
    OnCameraUnassigned.Raise();
}

}  // namespace Infrastructure
