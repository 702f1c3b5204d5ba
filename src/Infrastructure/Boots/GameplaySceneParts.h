#pragma once
#include "Engine/Scene/Object.h"
#include "Infrastructure/StateMachines/StateButtons/StateAssetMapper.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsController.h"

#include <vector>

namespace Engine {
class Camera;
class Scene;
}  // namespace Engine

namespace Mechanics {
class CameraResizer;
class EnvironmentSwitcher;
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
    // Changes the main menu's background.
    Mechanics::EnvironmentSwitcher* Environment = nullptr;
    // The global states the screens' state buttons may name: the start-up's list unless a test
    // composes other states.
    std::vector<StateInfo> GlobalStates;
    // The flying reward sprites, one effect per kind, over the popups.
    FlyEffectList FlyEffects;
    // The simulated advertising networks; off (nothing ever ready) unless the game asks for them.
    bool Advertising = false;
};

// The camera over the board, the event system, the HUD canvas, the pools, the board and the unit
// providers, with the templates of cells, units and their shots.
GameplaySceneParts BuildGameplaySceneParts(Engine::Scene& scene);

// The installers of the state machines and state buttons, screens, pools, limits, counters, board,
// input, the turn loop, the saved progress, JSON storage, advertising and analytics over those
// parts. Sounds, haptics, rules and the level catalogue are the caller's.
void AddGameplayInstallers(SingletonSceneContext& context, const GameplaySceneParts& parts);

}  // namespace Infrastructure
