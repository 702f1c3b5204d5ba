/*
 * Builds towers from the prefab of a given power and returns null when a step fails. Create does
 * the shared lookup, instantiation and initialisation. Spawn then adds the cell, the placement
 * effect and the event, while SpawnPreview only sets a world position, so a preview fills no cell
 * and raises no event.
 */
#include "Mechanics/GridInteractions/TowerSpawner.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/GridObjects/Tower.h"

namespace Mechanics {

TowerSpawner::TowerSpawner(Infrastructure::TowerPrefabProvider& provider, Infrastructure::DIFactory& diFactory)
    : _provider(provider), _diFactory(diFactory) {}

Tower* TowerSpawner::Create(int power, Engine::SceneNode* parent) {
    if (!_provider) {
        Engine::Log::Error("[TowerSpawner] The tower template provider is gone");
        return nullptr;
    }
    Engine::Prefab prefab;
    if (!_provider->TryGetPrefab(power, prefab)) return nullptr;  // the provider has logged it
    Engine::SceneNode& root = _diFactory.InstantiateNode(*prefab, parent);
    Tower* tower = root.GetComponent<Tower>();
    if (!tower) {
        Engine::Log::Error("[TowerSpawner] Template {0} carries no Tower", prefab->Path);
        // Without this the unusable node would stay in the scene with no one holding it.
        Engine::Destroy(root);
        return nullptr;
    }
    tower->Init(GridObjectInitializationData(power));
    return tower;
}

Tower* TowerSpawner::Spawn(GridCell& cell, int power) {
    Tower* tower = Create(power, &cell.Node());
    if (!tower) return nullptr;
    tower->Node().SetLocalPosition(glm::vec3(0.0f));
    tower->PlayPlacementVFX();
    cell.PlaceOccupant(*tower);
    // Raised after placement, so handlers receive a tower that is initialised and already occupies
    // its cell.
    OnTowerSpawned.Raise(*tower);
    return tower;
}

Tower* TowerSpawner::SpawnPreview(glm::vec3 worldPos, int power) {
    Tower* tower = Create(power, nullptr);
    if (!tower) return nullptr;
    tower->Node().SetPosition(worldPos);
    return tower;
}

}  // namespace Mechanics
