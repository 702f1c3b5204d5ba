#pragma once
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/TaskScope.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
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
    // Every component of type T in scene order, inactive and destroyed ones too (callers check),
    // kept until nodes or components come, go or move, so that lookups made every frame walk no
    // nodes. Nothing may change the tree while a caller goes through the list.
    template <class T>
    const std::vector<T*>& AllComponents() const {
        Index<T>& index = IndexOf<T>();
        if (index.Version != _treeVersion) {
            index.Items.clear();
            for (auto& root : _roots) root->GetComponentsInChildren(index.Items, true);
            index.Version = _treeVersion;
        }
        return index.Items;
    }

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
    // Called on every change to which nodes and components the tree holds and in what order.
    void TreeChanged() { ++_treeVersion; }

    struct IndexBase {
        virtual ~IndexBase() = default;
        const std::type_info* Type = nullptr;
        std::uint64_t Version = ~std::uint64_t{0};
    };
    template <class T>
    struct Index final : IndexBase {
        std::vector<T*> Items;
    };
    template <class T>
    Index<T>& IndexOf() const {
        // The same type's info is one object: comparing addresses first spares comparing names.
        for (auto& index : _indexes)
            if (index->Type == &typeid(T)) return static_cast<Index<T>&>(*index);
        for (auto& index : _indexes)
            if (*index->Type == typeid(T)) return static_cast<Index<T>&>(*index);
        auto& made = _indexes.emplace_back(std::make_unique<Index<T>>());
        made->Type = &typeid(T);
        return static_cast<Index<T>&>(*made);
    }

    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<SceneNode>> _roots;
    std::vector<Component*> _components;
    std::vector<SceneNode*> _pendingNodes;
    std::vector<Component*> _pendingComponents;
    std::size_t _nodeCount = 0;
    std::uint64_t _treeVersion = 0;
    mutable std::vector<std::unique_ptr<IndexBase>> _indexes;
    bool _tearingDown = false;
    bool _activated = false;
    TaskScope _tasks;  // last: its frames go before anything they use
};

}  // namespace Engine
