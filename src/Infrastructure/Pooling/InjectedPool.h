#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Pooling/ObjectPoolBase.h"

namespace Infrastructure {

// A pool whose copies are made through the container, so their components receive services.
class InjectedPool final : public ObjectPoolBase {
public:
    // Keeps the container it is injected from (the main scene's, where the pool is bound).
    void Construct(Engine::Container& container) { _container = &container; }
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    // An idle copy of the template (or a new, injected one) under parent, at the world position, active.
    Engine::SceneNode* Spawn(const Engine::Prefab& prefab, const glm::vec3& position, Engine::SceneNode* parent, bool useSceneContext) {
        return SpawnCopy(prefab, position, parent, useSceneContext);
    }
    // The same from the scene's context, giving the copy's T (on its root or below).
    template <class T>
    T* Spawn(const Engine::Prefab& prefab, const glm::vec3& position, Engine::SceneNode* parent) {
        return ComponentOf<T>(Spawn(prefab, position, parent, true));
    }

    // The scene context's container when asked for and there is one, otherwise the pool's own
    // (nullptr when the pool was never injected).
    Engine::Container* GetContainer(bool useSceneContext);

protected:
    Engine::SceneNode& CreateCopy(const Engine::PrefabDef& prefab, Engine::SceneNode& holder, bool useSceneContext) override;
    std::string_view LogTag() const override { return "[InjectedPool]"; }

private:
    Engine::Container* _container = nullptr;
    Engine::Container* _sceneContainer = nullptr;
};

}  // namespace Infrastructure
