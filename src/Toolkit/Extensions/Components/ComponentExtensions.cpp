/*
 * Routes every activation call through one SetActive overload per reference kind, where the target
 * is resolved to a live node or the call does nothing.
 */
#include "Toolkit/Extensions/Components/ComponentExtensions.h"

namespace Toolkit {
inline namespace ComponentExtensions {

namespace {

// Tests twice because a component can still resolve while its node is already marked destroyed.
// The returned pointer is not owned, and the functions here use it at once without storing it.
Engine::SceneNode* LiveNode(const Engine::Ref<Engine::Component>& component) {
    Engine::Component* alive = component.Get();
    if (!alive) return nullptr;
    Engine::SceneNode& node = alive->Node();
    return node.IsDestroyed() ? nullptr : &node;
}

}  // namespace

bool IsActive(const Engine::Ref<Engine::Component>& component) {
    const Engine::SceneNode* node = LiveNode(component);
    return node && node->ActiveSelf();
}

void SetActive(const Engine::Ref<Engine::Component>& component, bool state) {
    if (Engine::SceneNode* node = LiveNode(component)) node->SetActive(state);
}

void SetActive(const Engine::Ref<Engine::SceneNode>& node, bool state) {
    // The reference points at the node itself, so resolving it is the only test needed.
    if (Engine::SceneNode* alive = node.Get()) alive->SetActive(state);
}

void Activate(const Engine::Ref<Engine::Component>& component) { SetActive(component, true); }
void Deactivate(const Engine::Ref<Engine::Component>& component) { SetActive(component, false); }
void Activate(const Engine::Ref<Engine::SceneNode>& node) { SetActive(node, true); }
void Deactivate(const Engine::Ref<Engine::SceneNode>& node) { SetActive(node, false); }

}  // namespace ComponentExtensions
}  // namespace Toolkit
