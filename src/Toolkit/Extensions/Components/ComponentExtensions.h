#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::ComponentExtensions::X.
inline namespace ComponentExtensions {

// Null-safe activation of scene objects. An absent or destroyed target is ignored (and is never
// active), so callers need not test their references first. A component stands for its node.

// True when the component exists and its node's own active flag is set (parents not consulted).
bool IsActive(const Engine::Ref<Engine::Component>& component);

void SetActive(const Engine::Ref<Engine::Component>& component, bool state);
void SetActive(const Engine::Ref<Engine::SceneNode>& node, bool state);

void Activate(const Engine::Ref<Engine::Component>& component);
void Deactivate(const Engine::Ref<Engine::Component>& component);
void Activate(const Engine::Ref<Engine::SceneNode>& node);
void Deactivate(const Engine::Ref<Engine::SceneNode>& node);

}  // namespace ComponentExtensions
}  // namespace Toolkit
