#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Object.h"

#include <glm/vec3.hpp>

namespace Engine {
class SceneNode;
}

namespace Infrastructure {
class DIFactory;
class TowerPrefabProvider;
}  // namespace Infrastructure

namespace Mechanics {

class GridCell;
class Tower;

// Creates towers from the template of their power, injected.
class TowerSpawner {
public:
    using Inject = Engine::Deps<Infrastructure::TowerPrefabProvider, Infrastructure::DIFactory>;
    TowerSpawner(Infrastructure::TowerPrefabProvider& provider, Infrastructure::DIFactory& diFactory);

    // A tower of this power placed in the cell; nullptr when none could be made.
    Tower* Spawn(GridCell& cell, int power);
    // A tower of this power at a world point, in no cell (the spawn-button drag); nullptr when none.
    Tower* SpawnPreview(glm::vec3 worldPos, int power);
    Engine::EventSource<Tower&> OnTowerSpawned;

private:
    // Made from the template of this power under parent (nullptr: a scene root) and initialised.
    Tower* Create(int power, Engine::SceneNode* parent);

    Engine::Ref<Infrastructure::TowerPrefabProvider> _provider;
    Infrastructure::DIFactory& _diFactory;
};

}  // namespace Mechanics
