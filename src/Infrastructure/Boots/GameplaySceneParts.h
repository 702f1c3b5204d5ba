#pragma once
#include "Engine/Scene/Object.h"

namespace Engine {
class Camera;
class Scene;
}  // namespace Engine

namespace Mechanics {
class CameraResizer;
class FieldGenerator;
}  // namespace Mechanics

namespace Infrastructure {

class EnemyPrefabProvider;
class HUDContainer;
class InjectedPool;
class PlainPool;
class SingletonSceneContext;
class TowerPrefabProvider;

// The scene objects a level is played on.
struct GameplaySceneParts {
    Engine::Camera* Camera = nullptr;
    Mechanics::CameraResizer* CameraResizer = nullptr;
    HUDContainer* Hud = nullptr;
    PlainPool* Plain = nullptr;
    InjectedPool* Injected = nullptr;
    Mechanics::FieldGenerator* Generator = nullptr;
    TowerPrefabProvider* Towers = nullptr;
    EnemyPrefabProvider* Enemies = nullptr;
};

// The camera over the board, the event system, the HUD canvas, the pools, the board and the unit
// providers, with the templates of cells, units and their shots.
GameplaySceneParts BuildGameplaySceneParts(Engine::Scene& scene);

// The installers of the state machines, screens, pools, limits, counters, board, input and the turn
// loop over those parts. Sounds, haptics, rules and the level catalogue are the caller's.
void AddGameplayInstallers(SingletonSceneContext& context, const GameplaySceneParts& parts);

}  // namespace Infrastructure
