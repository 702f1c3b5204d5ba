#pragma once
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/TaskScope.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// One loaded scene: its root nodes and the components that get frame callbacks.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }

    // A new node, active, under parent (nullptr: a root).
    SceneNode& CreateNode(std::string name, SceneNode* parent = nullptr);
    const std::vector<std::unique_ptr<SceneNode>>& Roots() const { return _roots; }
    // Number of live nodes and components, for diagnostics and tests.
    std::size_t NodeCount() const { return _nodeCount; }

    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& root : _roots) root->GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto& root : _roots)
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    SceneNode* FindNode(std::string_view path) const;

    // Frame steps, called by the runtime in its fixed order.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    // Tears the whole scene down now (scene unload). The scene's tasks stop first.
    void DestroyAll();

    // Tasks started while this scene is active and no task frame runs.
    TaskScope& Tasks() { return _tasks; }

    // A scene is built inactive; activation wakes its components (after injection).
    bool IsActivated() const { return _activated; }
    void Activate();

    // Builds a node tree under parent with build, calls inject on it while it is still inactive,
    // then activates it, so components are injected before their Awake.
    SceneNode& Instantiate(const std::function<void(SceneNode&)>& build, SceneNode* parent,
                           const std::function<void(SceneNode&)>& inject = {});

private:
    friend class SceneNode;
    friend class Component;
    friend void Destroy(SceneNode&);
    friend void Destroy(Component&);

    template <class F>
    void ForEachLiveComponent(F&& f);

    void Register(Component* component) { _components.push_back(component); }
    void Unregister(Component* component);
    void QueueDestroy(SceneNode* node) { _pendingNodes.push_back(node); }
    void QueueDestroy(Component* component) { _pendingComponents.push_back(component); }
    std::vector<std::unique_ptr<SceneNode>>& SiblingsOf(SceneNode* parent);

    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<SceneNode>> _roots;
    std::vector<Component*> _components;
    std::vector<SceneNode*> _pendingNodes;
    std::vector<Component*> _pendingComponents;
    std::size_t _nodeCount = 0;
    bool _tearingDown = false;
    bool _activated = false;
    TaskScope _tasks;  // last: its frames go before anything they use
};

}  // namespace Engine
