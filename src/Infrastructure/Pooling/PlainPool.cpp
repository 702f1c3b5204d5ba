/*
 * Makes each copy directly from the prefab; the scene-context flag has no effect here.
 */
#include "Infrastructure/Pooling/PlainPool.h"

namespace Infrastructure {

Engine::SceneNode& PlainPool::CreateCopy(const Engine::PrefabDef& prefab, Engine::SceneNode& holder, bool) {
    return Engine::InstantiatePrefab(holder.GetScene(), prefab, &holder);
}

}  // namespace Infrastructure
