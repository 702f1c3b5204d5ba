/*
 * Answers what the canvas groups at and above a node allow, by walking up to the root afresh on
 * each call.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Scene/SceneNode.h"

#include <algorithm>

namespace Engine {

namespace {
// Visits enabled groups from the node itself upwards; f returns false to end the walk early.
template <class F>
void ForEachGroup(const SceneNode& node, F&& f) {
    for (const SceneNode* n = &node; n; n = n->Parent())
        for (auto& c : n->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && !group->IsDestroyed() && group->Enabled())
                if (!f(*group)) return;
}
}  // namespace

float CanvasGroup::AlphaOf(const SceneNode& node) {
    float alpha = 1.0f;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        // Clamped before multiplying, so alphas of 0.5 and 2.0 give 0.5, not 1.0.
        alpha *= std::clamp(g.Alpha, 0.0f, 1.0f);
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneNode& node) {
    bool allowed = true;
    // The assigned value is also the return value, so the first non-interactable group stops the
    // walk with allowed false.
    ForEachGroup(node, [&](const CanvasGroup& g) { return allowed = g.Interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneNode& node) {
    bool allowed = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { return allowed = g.BlocksRaycasts; });
    return allowed;
}

}  // namespace Engine
