#pragma once
#include "Engine/Scene/Component.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {
class Scene;
class SceneNode;
}  // namespace Engine

namespace Toolkit {

// A design-time aid for tidying a scene's roots; nothing in the game calls it.
class HierarchyOrganizer : public Engine::Component {
public:
    std::vector<std::string> ContainInNames;

    // A new empty root named "other" in the scene.
    static Engine::SceneNode& CreateOtherRoot(Engine::Scene& dontDestroyScene);
    // Every root of the scene as it stands now (other itself excepted) moves under other.
    static void SetDefaultSystemInOther(Engine::Scene& dontDestroyScene, Engine::SceneNode& other);
    // Each node becomes a root.
    static void SetMainChildWithRootContext(std::span<Engine::SceneNode* const> allChild);
    // The roots whose names contain one of ContainInNames (an editor would expand them).
    std::vector<Engine::SceneNode*> SetExpandedByContainInNames(const Engine::Scene& dontDestroyScene) const;
};

// An editor's hierarchy view has no counterpart in the game: these do nothing.
inline namespace HierarchyExtensions {
inline void SetExpandedInHierarchy(Engine::SceneNode&, bool) {}
inline void SetExpandedRecursiveInHierarchy(Engine::SceneNode&, bool) {}
}  // namespace HierarchyExtensions

// The editor's log console; the game has none to clear.
class EngineConsole {
public:
    static void Clear() {}
};

}  // namespace Toolkit
