/*
 * Keeps the most recently constructed factory reachable through a static slot and copies templates
 * into a scene, injecting each copy from the container that is current at that moment.
 */
#include "Infrastructure/Factories/DIFactory.h"

namespace Infrastructure {
namespace {
DIFactory*& Slot() {
    static DIFactory* current = nullptr;
    return current;
}
}  // namespace

DIFactory::DIFactory(Engine::Container& projectContainer) : _projectContainer(projectContainer) { Slot() = this; }

DIFactory::~DIFactory() {
    // A newer factory may have taken the slot, and destroying an older one must not clear it.
    if (Slot() == this) Slot() = nullptr;
}

DIFactory* DIFactory::Instance() { return Slot(); }

Engine::SceneNode& DIFactory::InstantiateNode(const Engine::PrefabDef& prefab, Engine::SceneNode* parent) {
    Engine::Scene& scene = parent ? parent->GetScene() : Engine::Runtime::Current().ActiveScene();
    Engine::Container& container = Container();
    return Engine::InstantiatePrefab(scene, prefab, parent, [&container](Engine::SceneNode& root) { Engine::InjectTree(root, container); });
}

// Climbs to the ancestor directly below parent; with a null parent it climbs to the topmost node.
Engine::SceneNode& DIFactory::RootOf(Engine::SceneNode& node, Engine::SceneNode* parent) {
    Engine::SceneNode* n = &node;
    while (n->Parent() && n->Parent() != parent) n = n->Parent();
    return *n;
}

}  // namespace Infrastructure
