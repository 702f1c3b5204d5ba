/*
 * Maps a power to its tower template, building the map on Awake or on an earlier first lookup.
 * Unusable entries are logged and dropped, and a failed lookup also clears the caller's prefab.
 */
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"

#include "Engine/Core/Log.h"

namespace Infrastructure {

void TowerPrefabProvider::BuildMap() {
    _prefabMap.clear();
    for (const auto& entry : TowerPrefabs) {
        // Tested before the duplicate check, so an empty entry does not claim its power and a
        // later full entry of that power still gets in.
        if (!entry.Prefab) {
            Engine::Log::Warning("[TowerPrefabProvider] Skipped an entry without a template (power {0})", entry.Power);
            continue;
        }
        if (_prefabMap.count(entry.Power)) {
            Engine::Log::Warning("Duplicate prefab for power {0} detected in TowerPrefabProvider.", entry.Power);
            continue;
        }
        _prefabMap.emplace(entry.Power, entry.Prefab);
    }
    _built = true;
}

bool TowerPrefabProvider::TryGetPrefab(int power, Engine::Prefab& tower) {
    if (!_built) BuildMap();
    const auto found = _prefabMap.find(power);
    if (found == _prefabMap.end()) {
        tower = nullptr;
        Engine::Log::Error("No prefab found for power {0}", power);
        return false;
    }
    tower = found->second;
    return true;
}

}  // namespace Infrastructure
