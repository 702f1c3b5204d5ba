#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Pooling/PoolItemConfig.h"

#include <glm/vec3.hpp>

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Infrastructure {

// What the two pools share: per template a first-in-first-out queue of idle copies and a holder
// node ("<template>_pool", a child of the pool) that idle copies sit under, inactive.
// A copy handed out by Spawn belongs to its user until Despawn; a second Despawn of a copy that
// is already idle is logged and ignored, so one copy is never handed to two users.
class ObjectPoolBase : public Engine::Component {
public:
    // Editor data: the templates prepared when the pool wakes.
    std::vector<PoolItemConfig> items;

    // Back to the idle queue of its template (inactive, under the holder); an instance of a
    // template that has no queue is destroyed.
    void Despawn(Engine::SceneNode& instance, const Engine::Prefab& prefab);
    void Despawn(Engine::Component& instance, const Engine::Prefab& prefab) { Despawn(instance.Node(), prefab); }

    // Diagnostics.
    bool HasQueue(const Engine::Prefab& prefab) const;
    std::size_t IdleCount(const Engine::Prefab& prefab) const;
    Engine::SceneNode* HolderOf(const Engine::Prefab& prefab) const;

    // The name copies and holders of a template carry: the last part of its path.
    static std::string TemplateName(const Engine::PrefabDef& prefab);

protected:
    // Preloads every configured template, unless a service started at scene start used the pool
    // first: then its first Spawn or Despawn preloaded it.
    void Awake() override;

    // nullptr (logged) for a missing template.
    Engine::SceneNode* SpawnCopy(const Engine::Prefab& prefab, const glm::vec3& position, Engine::SceneNode* parent, bool useSceneContext);
    // A new copy under holder (injected or plain, by the pool's kind).
    virtual Engine::SceneNode& CreateCopy(const Engine::PrefabDef& prefab, Engine::SceneNode& holder, bool useSceneContext) = 0;
    // The tag that starts the pool's log lines.
    virtual std::string_view LogTag() const = 0;

    template <class T>
    static T* ComponentOf(Engine::SceneNode* root) {
        if (!root) return nullptr;
        if (T* t = root->GetComponent<T>()) return t;
        return root->GetComponentInChildren<T>(true);
    }

private:
    struct Queue {
        Engine::Prefab Template;  // keeps the key alive
        Engine::Ref<Engine::SceneNode> Holder;
        std::deque<Engine::Ref<Engine::SceneNode>> Idle;
    };

    // Once per pool: the configured templates' queues and their copies.
    void Preload();
    Queue& AddQueue(const Engine::Prefab& prefab);
    const Queue* Find(const Engine::Prefab& prefab) const;

    std::map<const Engine::PrefabDef*, Queue> _pools;
    bool _preloaded = false;
};

}  // namespace Infrastructure
