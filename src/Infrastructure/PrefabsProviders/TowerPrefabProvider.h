#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Prefab.h"
#include "Infrastructure/PrefabsProviders/UnitTemplateEntries.h"

#include <map>
#include <vector>

namespace Infrastructure {

// The tower template for a power. The first template of a power wins.
class TowerPrefabProvider : public Engine::Component {
public:
    std::vector<TowerTemplate> TowerPrefabs;

    // Logs "No prefab found for power {0}" and returns false when there is none.
    bool TryGetPrefab(int power, Engine::Prefab& tower);

protected:
    void Awake() override { BuildMap(); }

private:
    void BuildMap();

    std::map<int, Engine::Prefab> _prefabMap;
    bool _built = false;
};

}  // namespace Infrastructure
