/*
 * Owns a scene's node tree and runs its components' frame hooks, from creation to teardown.
 * Destruction has two phases: objects are queued during the frame, and FlushDestroyed later
 * detaches them, runs their final hooks and frees them. The component list holds plain pointers
 * beside the owning tree, so entries must be cleared before their components are freed. Changes to
 * the tree raise a version that makes cached component lists rebuild.
 */
#include "Engine/Scene/Scene.h"

#include <algorithm>

namespace Engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

SceneNode& Scene::CreateNode(std::string name, SceneNode* parent) {
    // A destroyed parent is dropped and the new node becomes a root instead.
    if (parent && parent->IsDestroyed()) parent = nullptr;
    auto node = std::make_unique<SceneNode>(*this, std::move(name));
    SceneNode& ref = *node;
    ref._parent = parent;
    ref._activeInHierarchy = parent ? parent->_activeInHierarchy : true;
    SiblingsOf(parent).push_back(std::move(node));
    TreeChanged();
    return ref;
}

SceneNode& Scene::Instantiate(const std::function<void(SceneNode&)>& build, SceneNode* parent,
                              const std::function<void(SceneNode&)>& inject) {
    SceneNode& root = CreateNode("Instance", parent);
    // Marks the tree as under construction, and the refresh applies that before build adds
    // anything. Clearing the mark and refreshing again after inject is what lets Awake see
    // injected dependencies.
    root._building = true;
    root.RefreshActivation(root.ParentActive());
    if (build) build(root);
    if (inject) inject(root);
    root._building = false;
    root.RefreshActivation(root.ParentActive());
    return root;
}

std::vector<std::unique_ptr<SceneNode>>& Scene::SiblingsOf(SceneNode* parent) { return parent ? parent->_children : _roots; }

// Matches the path's first segment against root names and the rest below that root. For "A/B/C",
// the head is "A" and the root searches for "B/C"; if that fails, later roots also named "A" are
// tried.
SceneNode* Scene::FindNode(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& root : _roots) {
        if (root->IsDestroyed() || root->Name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::Activate() {
    if (_activated) return;
    _activated = true;
    // Roots added by hooks during activation lie beyond this count and are not visited here; the
    // second bound covers a list that shrinks.
    const std::size_t count = _roots.size();
    for (std::size_t i = 0; i < count && i < _roots.size(); ++i) _roots[i]->RefreshActivation(true);
}

template <class F>
void Scene::ForEachLiveComponent(F&& f) {
    // Components added during the pass wait for the next frame.
    const std::size_t count = _components.size();
    // Goes by index because a hook may add components, and growing the vector would invalidate
    // iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (!c || c->IsDestroyed() || !c->_enabledCalled) continue;
        f(*c);
    }
}

void Scene::RunFixedUpdate() {
    ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    ForEachLiveComponent([](Component& c) {
        if (!c._started) {
            c._started = true;
            c.Start();
            // Start may have destroyed or disabled the component, in which case its first Update
            // must not run.
            if (c.IsDestroyed() || !c._enabledCalled) return;
        }
        c.Update();
    });
}

void Scene::RunLateUpdate() {
    ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
}

void Scene::Unregister(Component* component) {
    auto it = std::find(_components.begin(), _components.end(), component);
    // Blanks the slot rather than erasing it, so the indexes of other components stay put;
    // FlushDestroyed compacts the list at its end.
    if (it != _components.end()) *it = nullptr;
}

namespace {

void CollectComponents(SceneNode& node, std::vector<Component*>& out) {
    for (auto& c : node.Components()) out.push_back(c.get());
    for (auto& child : node.Children()) CollectComponents(*child, out);
}

}  // namespace

void Scene::FlushDestroyed() {
    // OnDisable and OnDestroy may queue further destruction, so batches repeat until both queues
    // stay empty.
    while (!_pendingComponents.empty() || !_pendingNodes.empty()) {
        auto components = std::move(_pendingComponents);
        auto nodes = std::move(_pendingNodes);
        _pendingComponents.clear();
        _pendingNodes.clear();

        // Detach everything first: nothing is freed until every pending pointer was used.
        std::vector<std::unique_ptr<Component>> freedComponents;
        for (Component* c : components) {
            auto& owned = c->_node->_components;
            auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == c; });
            // No longer owned by its node, as when the same component was queued twice and an
            // earlier pass through this loop took it.
            if (it == owned.end()) continue;
            freedComponents.push_back(std::move(*it));
            owned.erase(it);
            TreeChanged();
        }
        std::vector<std::unique_ptr<SceneNode>> freedNodes;
        for (SceneNode* n : nodes) {
            if (auto owned = n->DetachFromParent()) freedNodes.push_back(std::move(owned));
        }

        std::vector<Component*> dying;
        dying.reserve(freedComponents.size());
        for (auto& c : freedComponents) dying.push_back(c.get());
        for (auto& n : freedNodes) CollectComponents(*n, dying);
        for (Component* c : dying) {
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
            // A component that was never activated had no Awake, so it gets no OnDestroy either.
            if (c->_awoken) c->OnDestroy();
            c->StopAllRoutines();
        }
        // Must come before the freeing below, or _components would keep dangling pointers.
        for (Component* c : dying) Unregister(c);
        freedComponents.clear();
        freedNodes.clear();
    }
    std::erase(_components, nullptr);
}

void Scene::DestroyAll() {
    // Teardown hooks can call back into this method; the nested call returns and leaves the work
    // to the outer one.
    if (_tearingDown) return;
    _tearingDown = true;
    _tasks.Stop();
    // Every component's tasks too, before any component hears of the teardown.
    for (auto& root : _roots) Destroy(*root);
    FlushDestroyed();
    _tasks.Stop();  // started by teardown hooks
    _roots.clear();
    TreeChanged();
    _components.clear();
    _tearingDown = false;
}

}  // namespace Engine
