#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Prefab.h"

#include <glm/gtc/quaternion.hpp>

namespace Infrastructure {

// Creates injected objects from object templates. Objects made after the main scene is composed
// are injected from the scene's container; before that, from the project container.
class DIFactory {
public:
    using Inject = Engine::Deps<Engine::Container>;
    explicit DIFactory(Engine::Container& projectContainer);
    ~DIFactory();

    static DIFactory* Instance();

    Engine::Container& Container() { return _sceneContainer ? *_sceneContainer : _projectContainer; }
    void SetSceneContainer(Engine::Container& container) { _sceneContainer = &container; }
    // The scene that owned it is going away.
    void ClearSceneContainer(const Engine::Container& container) {
        if (_sceneContainer == &container) _sceneContainer = nullptr;
    }

    // An injected copy of the template under parent; returns the copy's T (on its root or below),
    // or nullptr when the template carries none.
    template <class T>
    T* Instantiate(const Engine::PrefabDef& prefab, Engine::SceneNode* parent) {
        Engine::SceneNode& root = InstantiateNode(prefab, parent);
        if (auto* t = root.GetComponent<T>()) return t;
        return root.GetComponentInChildren<T>(true);
    }
    template <class T>
    T* Instantiate(const Engine::PrefabDef& prefab, const glm::vec3& position, const glm::quat& rotation, Engine::SceneNode* parent) {
        T* t = Instantiate<T>(prefab, parent);
        if (t) {
            Engine::SceneNode& root = RootOf(t->Node(), parent);
            root.SetPosition(position);
            root.SetRotation(rotation);
        }
        return t;
    }

    Engine::SceneNode& InstantiateNode(const Engine::PrefabDef& prefab, Engine::SceneNode* parent);

private:
    static Engine::SceneNode& RootOf(Engine::SceneNode& node, Engine::SceneNode* parent);

    Engine::Container& _projectContainer;
    Engine::Container* _sceneContainer = nullptr;
};

}  // namespace Infrastructure
