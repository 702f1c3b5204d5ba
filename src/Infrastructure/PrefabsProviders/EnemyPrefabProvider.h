#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Prefab.h"
#include "Infrastructure/PrefabsProviders/UnitTemplateEntries.h"

#include <map>
#include <vector>

namespace Infrastructure {

// The enemy template for an enemy type. A miss is a silent false: callers say what failed.
class EnemyPrefabProvider : public Engine::Component {
public:
    using TypeToPrefab = EnemyTemplate;
    std::vector<TypeToPrefab> Prefabs;

    bool TryGetPrefab(Mechanics::EnemyType type, Engine::Prefab& prefab);

protected:
    void Awake() override { BuildLookup(); }

private:
    void BuildLookup();

    std::map<Mechanics::EnemyType, Engine::Prefab> _lookup;
    bool _built = false;
};

}  // namespace Infrastructure
