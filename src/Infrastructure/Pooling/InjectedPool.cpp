/*
 * Makes pool copies whose components get their services from a container. CreateCopy picks one
 * through GetContainer and injects the new tree in a callback; with no container it logs an error
 * and makes a plain copy.
 */
#include "Infrastructure/Pooling/InjectedPool.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"

namespace Infrastructure {

Engine::Container* InjectedPool::GetContainer(bool useSceneContext) {
    SingletonSceneContext* context = SingletonSceneContext::Instance();
    // Looked up again on each call; a context that isn't installed yet counts as none.
    _sceneContainer = context && context->IsInstalled() ? &context->GetContainer() : nullptr;
    if (useSceneContext && _sceneContainer) return _sceneContainer;
    // Preloading passes false and lands here, so the pool must be injected before it wakes.
    return _container;
}

Engine::SceneNode& InjectedPool::CreateCopy(const Engine::PrefabDef& prefab, Engine::SceneNode& holder, bool useSceneContext) {
    Engine::Container* container = GetContainer(useSceneContext);
    if (!container) {
        Engine::Log::Error("[InjectedPool] No container to inject {0}; the copy is made without services.", TemplateName(prefab));
        return Engine::InstantiatePrefab(holder.GetScene(), prefab, &holder);
    }
    return Engine::InstantiatePrefab(holder.GetScene(), prefab, &holder,
                                     [container](Engine::SceneNode& root) { Engine::InjectTree(root, *container); });
}

}  // namespace Infrastructure
