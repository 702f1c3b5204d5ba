/*
 * Makes one enemy from a template through the injecting factory and seats it on a grid cell. A
 * missing factory or a template without a unit is logged and gives nullptr, and the cell's
 * occupant is then not set.
 */
#include "Infrastructure/EnemySpawnService/EnemySpawner.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/GridObjects/GridObjectInitializationData.h"

namespace Infrastructure {

Mechanics::GridObjectBase* EnemySpawner::Spawn(Mechanics::GridCell& cell, const Mechanics::EnemyInitializationData& data,
                                               const Engine::PrefabDef& unitTemplate) {
    if (!_diFactory) {
        Engine::Log::Error("[EnemySpawner] Not injected: no enemy spawned");
        return nullptr;
    }
    Mechanics::GridObjectBase* unit = _diFactory->Instantiate<Mechanics::GridObjectBase>(unitTemplate, &cell.Node());
    if (!unit) {
        Engine::Log::Error("[EnemySpawner] Template {0} carries no unit", unitTemplate.Path);
        return nullptr;
    }
    unit->Init(data);
    // The node was created under the cell's node, so local zero is the cell's origin.
    unit->Node().SetLocalPosition(glm::vec3(0.0f));
    cell.PlaceOccupant(*unit);
    return unit;
}

}  // namespace Infrastructure
