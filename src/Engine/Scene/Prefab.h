#pragma once
#include "Engine/Scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// An object template: a builder that makes a fresh node tree each time it is instantiated.
struct PrefabDef {
    std::string Path;
    std::function<void(SceneNode& root)> Build;
};
using Prefab = std::shared_ptr<const PrefabDef>;

// Object templates registered under their resource path ("ScreenPrefabs/MainScreen").
class PrefabRegistry {
public:
    Prefab Register(std::string path, std::function<void(SceneNode& root)> build);
    // nullptr and no log when missing; callers log in their own words.
    Prefab Find(std::string_view path) const;
    bool Has(std::string_view path) const { return Find(path) != nullptr; }

private:
    std::map<std::string, Prefab, std::less<>> _prefabs;
};

// Builds a copy of the template under parent (in parent's scene, or the given scene for roots).
// inject runs on the new tree while it is still inactive; the root is named after the template.
SceneNode& InstantiatePrefab(Scene& scene, const PrefabDef& prefab, SceneNode* parent, const std::function<void(SceneNode&)>& inject = {});

// Calls every component's injection hook in the tree, parents before children.
class Container;
void InjectTree(SceneNode& root, Container& container);

}  // namespace Engine
