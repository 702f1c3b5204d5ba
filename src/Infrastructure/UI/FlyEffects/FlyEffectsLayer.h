#pragma once
#include "Engine/Scene/Prefab.h"
#include "Infrastructure/Pooling/PoolItemConfig.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsController.h"

#include <vector>

namespace Engine {
class SceneNode;
}

namespace Infrastructure {

// One effect per kind on the HUD canvas, drawn over the popups (the daily reward's coins fly out
// of it to the wallet), each with its sprite template and its default start and target points
// (the counters of the main screen and the gameplay screen).
class FlyEffectsLayer {
public:
    // `canvas` is the HUD canvas; `above` the node the effects draw over (the popup layer).
    static FlyEffectList Build(Engine::SceneNode& canvas, Engine::SceneNode* above);
    // The sprite template of a kind ("UI/FlyElement_Heart"), shared by every effect of that kind.
    static Engine::Prefab SpritePrefab(FlyEffectType type);
    // The sprite templates, for the pool to prepare (a burst of three of each).
    static std::vector<PoolItemConfig> PoolItems(const FlyEffectList& effects);
};

}  // namespace Infrastructure
