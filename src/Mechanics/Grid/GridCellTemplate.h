#pragma once
#include "Engine/Scene/Prefab.h"

#include <glm/vec2.hpp>

namespace Mechanics {

// The board cell template ("Grid/Cell"): a flat tile with a picking box and its GridCell.
Engine::Prefab RegisterGridCellTemplate(Engine::PrefabRegistry& prefabs, glm::vec2 cellSize = {1.0f, 1.0f});

}  // namespace Mechanics
