/*
 * Files a unit in one type-erased list per class of its chain, each list being created by the
 * first unit of that class. Unregister walks the same chain and removes the unit by its life
 * token.
 */
#include "Infrastructure/Registries/GridObjectRegistry.h"

#include "Mechanics/GridObjects/GridObjectBase.h"

namespace Infrastructure {

void GridObjectRegistry::Register(Mechanics::GridObjectBase& obj) {
    RegistryClassChain chain;
    obj.ListClassChain(chain);
    for (const auto& link : chain.Links()) {
        auto& list = _typeLists[link.Type];
        if (!list) list = link.Ops->Make();
        link.Ops->Append(list.get(), link.Object);
    }
}

void GridObjectRegistry::Unregister(Mechanics::GridObjectBase& obj) {
    RegistryClassChain chain;
    obj.ListClassChain(chain);
    const Engine::LifeToken* token = static_cast<const Engine::Object&>(obj).Token().get();
    for (const auto& link : chain.Links()) {
        const auto found = _typeLists.find(link.Type);
        // A list that becomes empty stays in the map, so TryGetTypedList still succeeds for it.
        if (found != _typeLists.end()) link.Ops->Erase(found->second.get(), token);
    }
}

}  // namespace Infrastructure
