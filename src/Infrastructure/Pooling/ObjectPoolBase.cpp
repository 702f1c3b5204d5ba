/*
 * Reuses scene nodes by keeping idle copies in one queue per template, keyed by the template's
 * address. SpawnCopy takes the first live idle copy or makes a new one, and Despawn puts it back
 * inactive under the holder. Both call Preload first, so the configured queues exist even when the
 * pool is used before its own Awake.
 */
#include "Infrastructure/Pooling/ObjectPoolBase.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace Infrastructure {

std::string ObjectPoolBase::TemplateName(const Engine::PrefabDef& prefab) {
    const auto slash = prefab.Path.rfind('/');
    // "Enemies/Basic" gives "Basic", and its holder is then named "Basic_pool"; a path without a
    // slash is used whole.
    return slash == std::string::npos ? prefab.Path : prefab.Path.substr(slash + 1);
}

void ObjectPoolBase::Awake() { Preload(); }

void ObjectPoolBase::Preload() {
    if (_preloaded) return;
    // Set before any copy is made, so a Spawn or Despawn made while copies are being set up does
    // not start the preload again.
    _preloaded = true;
    for (const PoolItemConfig& item : items) {
        if (!item.Prefab) {
            Engine::Log::Warning("{0} An entry without a prefab was skipped.", LogTag());
            continue;
        }
        Queue& queue = AddQueue(item.Prefab);
        // An amount of zero or less still leaves the template registered, with an empty queue.
        for (int i = 0; i < item.PreloadAmount; ++i) {
            Engine::SceneNode& copy = CreateCopy(*item.Prefab, *queue.Holder, false);
            copy.SetActive(false);
            queue.Idle.emplace_back(copy);
        }
    }
}

ObjectPoolBase::Queue& ObjectPoolBase::AddQueue(const Engine::Prefab& prefab) {
    Engine::SceneNode& holder = Node().CreateChild(TemplateName(*prefab) + "_pool");
    // A template configured again gets a fresh queue; the older copies stay under their holder.
    Queue& queue = _pools[prefab.get()];
    // The queue holds the template itself, so the address used as key cannot pass to another
    // template. References to map entries stay valid when more templates are added.
    queue = Queue{prefab, Engine::Ref<Engine::SceneNode>(holder), {}};
    return queue;
}

const ObjectPoolBase::Queue* ObjectPoolBase::Find(const Engine::Prefab& prefab) const {
    if (!prefab) return nullptr;
    auto it = _pools.find(prefab.get());
    return it == _pools.end() ? nullptr : &it->second;
}

bool ObjectPoolBase::HasQueue(const Engine::Prefab& prefab) const { return Find(prefab) != nullptr; }

std::size_t ObjectPoolBase::IdleCount(const Engine::Prefab& prefab) const {
    const Queue* queue = Find(prefab);
    if (!queue) return 0;
    // Copies destroyed while idle stay queued until a spawn reaches them, so the count can be
    // lower than the queue's length.
    return static_cast<std::size_t>(std::count_if(queue->Idle.begin(), queue->Idle.end(), [](const auto& r) { return r.Alive(); }));
}

Engine::SceneNode* ObjectPoolBase::HolderOf(const Engine::Prefab& prefab) const {
    const Queue* queue = Find(prefab);
    return queue ? queue->Holder.Get() : nullptr;
}

Engine::SceneNode* ObjectPoolBase::SpawnCopy(const Engine::Prefab& prefab, const glm::vec3& position, Engine::SceneNode* parent,
                                             bool useSceneContext) {
    if (!prefab) {
        Engine::Log::Error("{0} Spawn without a prefab.", LogTag());
        return nullptr;
    }
    Preload();
    auto it = _pools.find(prefab.get());
    if (it == _pools.end()) {
        Engine::Log::Warning("{0} Prefab {1} not registered. Creating new queue.", LogTag(), TemplateName(*prefab));
        // An unregistered template gets a queue without preloaded copies; its first copy is made
        // below.
        it = _pools.find(AddQueue(prefab).Template.get());
    }
    Queue& queue = it->second;
    // The holder goes with the pool; a lost holder is remade so copies still have a home.
    if (!queue.Holder) queue.Holder = Node().CreateChild(TemplateName(*prefab) + "_pool");

    Engine::SceneNode* copy = nullptr;
    while (!copy && !queue.Idle.empty()) {
        copy = queue.Idle.front().Get();  // a copy destroyed while idle is dropped
        queue.Idle.pop_front();
    }
    if (!copy) copy = &CreateCopy(*prefab, *queue.Holder, useSceneContext);

    copy->SetParent(parent, false);
    // Set after the new parent and before activation, so code that runs on activation finds the
    // copy in its place.
    copy->SetPosition(position);
    copy->SetActive(true);
    return copy;
}

// The caller must pass the template the copy was spawned from: it alone selects the queue, and the
// check for an idle copy searches only that queue.
void ObjectPoolBase::Despawn(Engine::SceneNode& instance, const Engine::Prefab& prefab) {
    Preload();
    // A null template takes the same path as an unknown one, and the instance is destroyed.
    auto it = prefab ? _pools.find(prefab.get()) : _pools.end();
    if (it == _pools.end()) {
        Engine::Log::Warning("{0} Tried to despawn unknown prefab {1}. Destroying.", LogTag(),
                             prefab ? TemplateName(*prefab) : std::string("(none)"));
        Engine::Destroy(instance);
        return;
    }
    Queue& queue = it->second;
    const bool alreadyIdle =
        std::any_of(queue.Idle.begin(), queue.Idle.end(), [&](const Engine::Ref<Engine::SceneNode>& r) { return r == &instance; });
    if (alreadyIdle) {
        // Queuing it twice would hand the same copy to two users.
        Engine::Log::Warning("{0} {1} is already back in the pool of {2}. Ignored.", LogTag(), instance.Name(), TemplateName(*prefab));
        return;
    }
    if (!queue.Holder) queue.Holder = Node().CreateChild(TemplateName(*prefab) + "_pool");
    instance.SetActive(false);
    instance.SetParent(queue.Holder.Get(), false);
    queue.Idle.emplace_back(instance);
}

}  // namespace Infrastructure
