#pragma once
#include "Engine/Scene/Component.h"

namespace Engine {

// Settings for a whole branch of the interface: Alpha multiplies the opacity of everything below
// (nested groups multiply), Interactable false turns every widget below non-interactable, and
// BlocksRaycasts false lets pointers pass through the branch as if it were not there.
class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;

    // The product of the alphas of the enabled groups at and above a node.
    static float AlphaOf(const SceneNode& node);
    // False when an enabled group at or above the node is not interactable.
    static bool AllowsInteraction(const SceneNode& node);
    // False when an enabled group at or above the node does not block raycasts.
    static bool AllowsRaycasts(const SceneNode& node);
};

}  // namespace Engine
