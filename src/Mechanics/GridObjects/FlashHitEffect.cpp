/*
 * Plays a unit's reaction to a hit: its shapes flash, and its node kicks round and shakes. Awake
 * records the resting look and position, and FlashAndShake starts from them and returns to them.
 * With the default durations the three parts each last 0.2 s and end together.
 */
#include "Mechanics/GridObjects/FlashHitEffect.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/World/WorldSprites.h"

#include <glm/gtc/quaternion.hpp>

namespace Mechanics {

// Copies the renderer list, so renderers added to it later do not flash. A local position set
// after this does not outlast a hit, which puts the node back here.
void FlashHitEffect::Awake() {
    _originalPosition = Node().LocalPosition();
    _materialInstances.clear();
    for (const auto& renderer : renderersToFlash) {
        if (Engine::ShapeRenderer* shape = renderer.Get()) _materialInstances.push_back({renderer, shape->Flash, shape->FlashColour});
    }
}

void FlashHitEffect::AutoDependence() {
    renderersToFlash.clear();
    for (Engine::ShapeRenderer* shape : Node().GetComponentsInChildren<Engine::ShapeRenderer>(true)) renderersToFlash.emplace_back(*shape);
}

Engine::Task<> FlashHitEffect::FlashAndShake() {
    Engine::SceneNode& node = Node();
    // The flashes are targeted at this component and the movement at the node, so both are cleared
    // before a new hit starts.
    Engine::Tweens::Manager().KillTarget(this);
    Engine::Tweens::Manager().KillTarget(&node);

    std::vector<Engine::Task<>> parts;
    for (const Material& material : _materialInstances) {
        Engine::ShapeRenderer* shape = material.Renderer.Get();
        if (!shape) continue;
        // Back to the unit's own look, not to wherever an earlier flash had got to.
        shape->FlashColour = _hitColor;
        // The tween can outlive the shape, so its callbacks hold a reference and check it rather
        // than keep the raw pointer.
        const Engine::Ref<Engine::ShapeRenderer> ref = material.Renderer;
        auto get = [ref] { return ref ? ref->Flash : 0.0f; };
        auto set = [ref](const float& v) {
            if (ref) ref->Flash = v;
        };
        const float base = material.BaseFlash;
        const Engine::Rgba baseColour = material.BaseColour;
        Engine::Sequence flash = Engine::Tweens::NewSequence();
        flash.Append(Engine::Tweens::To(get, set, 1.0f, flashDuration))
            .Append(Engine::Tweens::To(get, set, base, flashDuration))
            .SetTarget(this)
            .SetLink(material.Renderer)
            .OnKill([ref, base, baseColour] {
                // Restores both values here as well, so a flash cut short does not leave the shape
                // tinted.
                if (!ref) return;
                ref->Flash = base;
                ref->FlashColour = baseColour;
            });
        parts.push_back(flash.AwaitCompletion());
    }

    // Two yoyo loops turn the node out and back, 0.1 s each way by default.
    Engine::Tween kick =
        Engine::Tweens::LocalRotate(node, glm::vec3(0.0f, -kickBackAngle, 0.0f), flashDuration, Engine::RotateMode::LocalAxisAdd)
            .SetEase(Engine::Ease::OutQuad)
            .SetLoops(2, Engine::LoopType::Yoyo);
    parts.push_back(kick.AwaitCompletion());

    // An interrupted shake can leave the node off centre; the new one must start from the resting
    // place.
    node.SetLocalPosition(_originalPosition);
    parts.push_back(Engine::Tweens::ShakePosition(node, shakeDuration, shakeStrength, 10, 90, false, true).AwaitCompletion());

    const Engine::Ref<FlashHitEffect> self(*this);
    co_await Engine::WhenAll(std::move(parts));
    // The unit may have been destroyed during the wait, so no member is touched before this check.
    if (!self) co_return;
    Node().SetLocalPosition(_originalPosition);
    // The resting rotation is taken to be identity, not recorded in Awake. Setting it clears any
    // turn left by an interrupted kick.
    Node().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace Mechanics
