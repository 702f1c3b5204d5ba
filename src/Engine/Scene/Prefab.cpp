/*
 * Keeps object templates by path and builds node trees from them, passing the builder and
 * injection step to Scene::Instantiate so that injection precedes Awake.
 */
#include "Engine/Scene/Prefab.h"

namespace Engine {

Prefab PrefabRegistry::Register(std::string path, std::function<void(SceneNode& root)> build) {
    auto def = std::make_shared<PrefabDef>(PrefabDef{path, std::move(build)});
    // Registering a path again replaces the entry; handles already given out keep the old
    // definition alive.
    _prefabs[std::move(path)] = def;
    return def;
}

Prefab PrefabRegistry::Find(std::string_view path) const {
    auto it = _prefabs.find(path);
    return it == _prefabs.end() ? nullptr : it->second;
}

SceneNode& InstantiatePrefab(Scene& scene, const PrefabDef& prefab, SceneNode* parent, const std::function<void(SceneNode&)>& inject) {
    const auto slash = prefab.Path.rfind('/');
    // "ScreenPrefabs/MainScreen" has its last slash at 13, so the name is "MainScreen"; a path
    // without a slash is used whole.
    const std::string name = slash == std::string::npos ? prefab.Path : prefab.Path.substr(slash + 1);
    SceneNode& root = scene.Instantiate(
        [&](SceneNode& n) {
            n.SetName(name);
            if (prefab.Build) prefab.Build(n);
        },
        parent, inject);
    return root;
}

void InjectTree(SceneNode& root, Container& container) {
    // Snapshot: injection may add components or children.
    std::vector<Component*> components;
    root.GetComponentsInChildren(components, true);
    for (Component* c : components)
        if (!c->IsDestroyed()) c->InjectDependencies(container);
}

}  // namespace Engine
