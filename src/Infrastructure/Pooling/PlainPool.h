#pragma once
#include "Infrastructure/Pooling/ObjectPoolBase.h"

namespace Infrastructure {

// A pool whose copies are made plainly, without injection (one-shot audio players and the like).
class PlainPool final : public ObjectPoolBase {
public:
    // An idle copy of the template (or a new one) under parent, at the world position, active.
    Engine::SceneNode* Spawn(const Engine::Prefab& prefab, const glm::vec3& position, Engine::SceneNode* parent) {
        return SpawnCopy(prefab, position, parent, false);
    }
    // The same, giving the copy's T (on its root or below).
    template <class T>
    T* Spawn(const Engine::Prefab& prefab, const glm::vec3& position, Engine::SceneNode* parent) {
        return ComponentOf<T>(Spawn(prefab, position, parent));
    }

protected:
    Engine::SceneNode& CreateCopy(const Engine::PrefabDef& prefab, Engine::SceneNode& holder, bool useSceneContext) override;
    std::string_view LogTag() const override { return "[ProjectilePool]"; }
};

}  // namespace Infrastructure
