/*
 * Follows the current camera's swayer through two subscriptions, while a shake looks the camera up
 * at the moment it is asked for, so it also works for a camera assigned before the controller was
 * made.
 */
#include "Infrastructure/Cameras/CameraController.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/Tweens.h"
#include "Infrastructure/Cameras/CameraSwayer.h"
#include "Infrastructure/Cameras/SingletonCamera.h"

namespace Infrastructure {

CameraController::CameraController() {
    _assigned = SingletonCamera::OnCameraAssigned.Subscribe([this](Engine::Camera& camera) {
        CameraSwayer* swayer = camera.Node().GetComponent<CameraSwayer>();
        _swayer = swayer ? Engine::Ref<CameraSwayer>(*swayer) : Engine::Ref<CameraSwayer>();
    });
    _unassigned = SingletonCamera::OnCameraUnassigned.Subscribe([this] {
        if (_swayer) _swayer->StopSway();
        _swayer.Reset();
    });
}

void CameraController::DoShake(float duration, float strength) {
    Engine::Camera* camera = SingletonCamera::Instance.Get();
    if (!camera) return;
    Engine::SceneNode& node = camera->Node();
    const glm::vec3 remembered = node.LocalPosition();
    // The shake ends long after this method returns, and the node may be destroyed by then, so the
    // callback tests a reference instead of using the node directly.
    const Engine::Ref<Engine::SceneNode> target(node);
    Engine::Tweens::ShakePosition(node, duration, strength, 15, 90, false, false).OnComplete([target, remembered] {
        if (target) target->SetLocalPosition(remembered);
    });
}

}  // namespace Infrastructure
