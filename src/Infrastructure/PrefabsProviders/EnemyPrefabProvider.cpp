/*
 * Indexes the listed templates by enemy type on Awake, or on the first lookup if that comes
 * earlier. Entries without a template are left out, so asking for their type is a miss.
 */
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"

namespace Infrastructure {

void EnemyPrefabProvider::BuildLookup() {
    _lookup.clear();
    for (const auto& entry : Prefabs)
        if (entry.Prefab) _lookup.emplace(entry.Type, entry.Prefab);  // emplace keeps the first of a type
    _built = true;
}

bool EnemyPrefabProvider::TryGetPrefab(Mechanics::EnemyType type, Engine::Prefab& prefab) {
    if (!_built) BuildLookup();
    const auto found = _lookup.find(type);
    prefab = found == _lookup.end() ? nullptr : found->second;
    return prefab != nullptr;
}

}  // namespace Infrastructure
