/*
 * Builds the cover in the loading layer, then looks through the layer each frame and switches the
 * cover off once an active screen stands beside it.
 */
#include "Infrastructure/UI/Screens/LoadingCover.h"

#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Screens/UIScreen.h"
#include "Infrastructure/UI/Screens/StartLook.h"
#include "Infrastructure/UI/UIStyle.h"

namespace Infrastructure {

LoadingCover& LoadingCover::Create(Engine::SceneNode& layer) {
    auto& rect = UIStyle::Stretch(layer, "LoadingCover");
    // First among its siblings, so a screen added to the layer draws over it.
    rect.Node().SetAsFirstSibling();
    StartLook::AddBackdrop(rect.Node());
    StartLook::AddFinishedLoader(rect.Node());
    return rect.Node().AddComponent<LoadingCover>();
}

void LoadingCover::LateUpdate() {
    Engine::SceneNode* layer = Node().Parent();
    if (!layer) return;
    for (const auto& child : layer->Children()) {
        // Inactive siblings do not count: a hidden screen covers nothing.
        if (child.get() == &Node() || !child->ActiveSelf()) continue;
        if (child->GetComponent<UIScreen>()) {
            // Gone for good: the screen above it now says the same.
            Node().SetActive(false);
            return;
        }
    }
}

}  // namespace Infrastructure
