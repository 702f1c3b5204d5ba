#pragma once
#include "Engine/Scene/Object.h"

#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Mechanics {
class GridObjectBase;
}

namespace Infrastructure {

// The classes a unit is listed under: each class of the unit's chain adds itself, own class first,
// up to GridObjectBase.
class RegistryClassChain {
public:
    template <class T>
    void Add(T& object) {
        _links.push_back(Link{std::type_index(typeid(T)), static_cast<void*>(&object), &OpsFor<T>()});
    }

    struct ListOps {
        std::shared_ptr<void> (*Make)();
        void (*Append)(void* list, void* object);
        void (*Erase)(void* list, const Engine::LifeToken* token);
    };
    struct Link {
        std::type_index Type;
        void* Object;
        const ListOps* Ops;
    };
    const std::vector<Link>& Links() const { return _links; }

private:
    template <class T>
    static const ListOps& OpsFor() {
        static const ListOps ops{
            [] { return std::static_pointer_cast<void>(std::make_shared<std::vector<Engine::Ref<T>>>()); },
            [](void* list, void* object) { static_cast<std::vector<Engine::Ref<T>>*>(list)->emplace_back(static_cast<T*>(object)); },
            [](void* list, const Engine::LifeToken* token) {
                auto& refs = *static_cast<std::vector<Engine::Ref<T>>*>(list);
                // By token: a unit being destroyed no longer compares equal to its own pointer.
                auto it = std::find_if(refs.begin(), refs.end(), [&](const Engine::Ref<T>& r) { return r.TokenPtr().get() == token; });
                if (it != refs.end()) refs.erase(it);
            }};
        return ops;
    }

    std::vector<Link> _links;
};

// The living units, listed under every class of their class chain, in registration order. Lists
// hold weak references: a unit destroyed this frame stays listed (as none) until its destruction
// hook runs at the end of the frame. Copy a list before awaiting or creating units while walking it.
class GridObjectRegistry {
public:
    void Register(Mechanics::GridObjectBase& obj);
    void Unregister(Mechanics::GridObjectBase& obj);

    // The live list of exactly class T, when one was ever made.
    template <class T>
    bool TryGetTypedList(const std::vector<Engine::Ref<T>>*& list) const {
        const auto found = _typeLists.find(std::type_index(typeid(T)));
        if (found == _typeLists.end()) {
            list = nullptr;
            return false;
        }
        list = static_cast<const std::vector<Engine::Ref<T>>*>(found->second.get());
        return true;
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> _typeLists;
};

}  // namespace Infrastructure
