/*
 * Gathers a scene's roots under one node, turns nodes back into roots, and picks roots by name.
 * CreateOtherRoot supplies the node that SetDefaultSystemInOther then fills.
 */
#include "Toolkit/Components/DesignTime/HierarchyOrganizer.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneNode.h"

namespace Toolkit {

Engine::SceneNode& HierarchyOrganizer::CreateOtherRoot(Engine::Scene& dontDestroyScene) { return dontDestroyScene.CreateNode("other"); }

void HierarchyOrganizer::SetDefaultSystemInOther(Engine::Scene& dontDestroyScene, Engine::SceneNode& other) {
    // Listed first: moving a root changes the list being walked.
    std::vector<Engine::SceneNode*> roots;
    // The new parent is itself a root of this scene and must be left out, or it would be parented
    // to itself.
    for (const auto& root : dontDestroyScene.Roots())
        if (root.get() != &other && !root->IsDestroyed()) roots.push_back(root.get());
    for (Engine::SceneNode* root : roots) root->SetParent(&other, true);
}

void HierarchyOrganizer::SetMainChildWithRootContext(std::span<Engine::SceneNode* const> allChild) {
    for (Engine::SceneNode* child : allChild)
        if (child) child->SetParent(nullptr, true);
}

std::vector<Engine::SceneNode*> HierarchyOrganizer::SetExpandedByContainInNames(const Engine::Scene& dontDestroyScene) const {
    std::vector<Engine::SceneNode*> matching;
    for (const auto& root : dontDestroyScene.Roots()) {
        // A case-sensitive substring test. The break lists a root once even when several parts
        // match; without any parts the result is empty.
        for (const std::string& part : ContainInNames) {
            if (root->Name().find(part) != std::string::npos) {
                matching.push_back(root.get());
                break;
            }
        }
    }
    return matching;
}

}  // namespace Toolkit
