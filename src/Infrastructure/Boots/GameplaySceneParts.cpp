/*
 * Sets up a playable level in two calls. BuildGameplaySceneParts registers the templates, creates
 * the camera, HUD, pools, board and providers, and returns pointers to them in one struct;
 * AddGameplayInstallers then hands those parts to the installers of a scene context. Between the
 * two calls the caller may still change the struct, as the main scene does with the Advertising
 * flag. The scene's nodes own the components, so the pointers hold only while the scene lives.
 */
#include "Infrastructure/Boots/GameplaySceneParts.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Infrastructure/Ads/AdsInstaller.h"
#include "Infrastructure/Ads/InterstitialRoundLauncherInstaller.h"
#include "Infrastructure/Analytics/AnalyticInstaller.h"
#include "Infrastructure/Boosters/BoosterEffectsInstaller.h"
#include "Infrastructure/Boosters/BoosterInstaller.h"
#include "Infrastructure/Boots/Bootstrapper.h"
#include "Infrastructure/Cameras/CameraControllerInstaller.h"
#include "Infrastructure/Cameras/CameraSwayer.h"
#include "Infrastructure/Cameras/SingletonCamera.h"
#include "Infrastructure/Collectors/CollectorInstaller.h"
#include "Infrastructure/Daily/DailyOffersInstaller.h"
#include "Infrastructure/EnemySpawnService/EnemySpawningInstaller.h"
#include "Infrastructure/GameEndConditions/GameEndConditonsInstaller.h"
#include "Infrastructure/GameplayValues/AccountantsInstaller.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/Inputs/BackKeyInstaller.h"
#include "Infrastructure/Inputs/InputInstaller.h"
#include "Infrastructure/JsonServices/JsonServiceInstaller.h"
#include "Infrastructure/Limits/LimitsInstaller.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Infrastructure/Pooling/PlainPool.h"
#include "Infrastructure/Pooling/PoolInstaller.h"
#include "Infrastructure/PowerUps/PowerUpMediatorInstaller.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Infrastructure/PrefabsProviders/PrefabProvidersInstaller.h"
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"
#include "Infrastructure/Registries/RegistriesInstaller.h"
#include "Infrastructure/Saving/Levels/LevelsSaveSystemInstaller.h"
#include "Infrastructure/Screens/HUDContainer.h"
#include "Infrastructure/Screens/ScreenInstaller.h"
#include "Infrastructure/StateMachines/GameplayMachine/TurnLoopInstaller.h"
#include "Infrastructure/StateMachines/StateButtons/StateButtonsInstaller.h"
#include "Infrastructure/StateMachines/StateMachineInstaller.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsInstaller.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsLayer.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Mechanics/EnvironmentSwitching/EnvironmentInstaller.h"
#include "Mechanics/FieldResizing/CameraResizer.h"
#include "Mechanics/FieldResizing/ResizableInstaller.h"
#include "Mechanics/Grid/BoardBackdrop.h"
#include "Mechanics/Grid/FieldGenerator.h"
#include "Mechanics/Grid/GridCellTemplate.h"
#include "Mechanics/Grid/GridFieldInstaller.h"
#include "Mechanics/GridInteractions/GridInteractionInstaller.h"
#include "Mechanics/GridObjects/UnitTemplates.h"
#include "Mechanics/Leaderboard/LeaderboardInstaller.h"
#include "Mechanics/SpeedUp/GameSpeedInstaller.h"
#include "Mechanics/SpeedUp/TimeScaleToggleRuntime.h"
#include "Mechanics/Tutorials/TutorialInstaller.h"
#include "Mechanics/UnitActions/UnitActionTemplates.h"
#include "Mechanics/UnitsControl/UnitsControlInstaller.h"

#include <glm/gtc/quaternion.hpp>

namespace Infrastructure {

using namespace Engine;

// Needs a current Runtime, whose prefab registry takes the templates. Order matters inside: the
// templates come before the pools and providers that list them, and the HUD layers before the
// flying effects built over them.
GameplaySceneParts BuildGameplaySceneParts(Scene& scene) {
    GameplaySceneParts parts;
    PrefabRegistry& prefabs = Runtime::Current().Prefabs();
    const Prefab cellPrefab = Mechanics::RegisterGridCellTemplate(prefabs);
    // Has to come before the units, whose registration takes a pointer to this local.
    const Mechanics::UnitActionTemplates actions = Mechanics::RegisterUnitActionTemplates(prefabs);
    const auto units = Mechanics::RegisterUnitTemplates(prefabs, Mechanics::HighestTowerPower, &actions);

    // Straight down at the board, world +x at the top of the screen, so column 0 (the player's) is at the bottom.
    SceneNode& cameraNode = scene.CreateNode("Main Camera");
    // The board sits between the phase banner and the tray, with room for the sway at both ends.
    cameraNode.SetPosition({-0.1f, 10.0f, 0.0f});
    // The right-hand factor acts first. Its 90 degrees about x take the view direction +z to -y
    // and the up direction +y to +z; the 90 degrees about y then leave -y alone and take +z to +x.
    // So the camera looks down with +x at the top.
    cameraNode.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    // The pose is complete before the CameraSwayer is added, because its OnEnable records the pose
    // it finds as the rest it drifts around and returns to. With the strength of 0.25 degrees set
    // below, a tilt about one axis shifts the view at a distance of 10 units by at most about 10 *
    // tan(0.25 degrees) = 0.04 units; the class default of 1.1 degrees would shift it by about
    // 0.19.
    parts.Camera = &cameraNode.AddComponent<Camera>();
    cameraNode.AddComponent<SingletonCamera>();
    // A gentle drift: a larger tilt, ten units above the board, would slide its edge rows under the HUD.
    cameraNode.AddComponent<CameraSwayer>().rotationStrength = 0.25f;
    parts.CameraResizer = &cameraNode.AddComponent<Mechanics::CameraResizer>();
    // Wide enough that the whole board shows between the HUD bars (and the player's columns clear the spawn button).
    parts.CameraResizer->DefaultOrthographicSize = 8.2f;

    scene.CreateNode("EventSystem").AddComponent<EventSystem>();

    SceneNode& canvasNode = scene.CreateNode("HUD");
    RectOf(canvasNode);
    canvasNode.AddComponent<CanvasScaler>();
    auto& canvas = canvasNode.AddComponent<Canvas>();
    parts.Hud = &canvasNode.AddComponent<HUDContainer>();
    parts.Hud->Canvas = &canvas;
    parts.Hud->parent = &canvasNode;
    // Created before the layers, so as the earlier sibling it draws beneath all four of them.
    parts.Hud->TurnEffectsParentOnCanvas = &UIStyle::Stretch(canvasNode, "TurnEffects");
    // Screens go under the node of their layer; later siblings draw over earlier ones.
    static constexpr const char* LayerNames[ScreenLayerCount] = {"ScreenLayer", "TutorialLayer", "PopupLayer", "LoadingLayer"};
    // The index is the value of ScreenLayer, so the names must stand in the enum's order. A new
    // layer needs its name in the array as well: an element without an initializer is a null
    // pointer.
    for (std::size_t i = 0; i < ScreenLayerCount; ++i) parts.Hud->Layers[i] = &UIStyle::Stretch(canvasNode, LayerNames[i]).Node();
    // Needs the popup layer to exist. The resulting list is used twice: for the pool items below
    // and for FlyEffectsInstaller.
    parts.FlyEffects = FlyEffectsLayer::Build(canvasNode, parts.Hud->Layers[static_cast<std::size_t>(ScreenLayer::Popup)]);

    SceneNode& pools = scene.CreateNode("Pools");
    parts.Plain = &pools.AddComponent<PlainPool>();
    // The assignment replaces the whole list, so it has to come before the digits are appended;
    // the same holds for the injected pool below.
    parts.Plain->items = actions.PlainPoolItems();
    parts.Plain->items.push_back({units.Digit, 48});  // a board's worth of numbers
    parts.Injected = &pools.AddComponent<InjectedPool>();
    parts.Injected->items = actions.InjectedPoolItems();
    // One injected pool serves both the unit actions and the flying rewards.
    for (PoolItemConfig& item : FlyEffectsLayer::PoolItems(parts.FlyEffects)) parts.Injected->items.push_back(std::move(item));

    SceneNode& board = scene.CreateNode("Board");
    parts.Generator = &board.AddComponent<Mechanics::FieldGenerator>();
    parts.Backdrop = &Mechanics::BoardBackdrop::AddTo(board);
    parts.Generator->CellPrefab = cellPrefab;
    SceneNode& providers = scene.CreateNode("Providers");
    parts.Towers = &providers.AddComponent<TowerPrefabProvider>();
    parts.Towers->TowerPrefabs = units.Towers;
    parts.Enemies = &providers.AddComponent<EnemyPrefabProvider>();
    parts.Enemies->Prefabs = units.Enemies;
    parts.Environment = &scene.CreateNode("Environment").AddComponent<Mechanics::EnvironmentSwitcher>();
    // AddToScene returns a reference, so parts built here have a tutorial; a struct filled in
    // another way may leave it null, which AddGameplayInstallers allows.
    parts.Tutorial = &Mechanics::TutorialInstaller::AddToScene(scene);
#ifndef NDEBUG
    // Developer aid, left out of release builds: T freezes and unfreezes game time.
    scene.CreateNode("TimeScaleToggle").AddComponent<Mechanics::TimeScaleToggleRuntime>();
#endif
    // StateButtonsInstaller is given this list, so a test that composes other states has to
    // replace it before calling AddGameplayInstallers.
    parts.GlobalStates = Bootstrapper::GlobalStateTypes::Infos();
    return parts;
}

// Hud, Environment, Plain, Injected, Towers, Enemies, Generator and CameraResizer are dereferenced
// without a check and must be set, while a null Tutorial just leaves its installer out.
void AddGameplayInstallers(SingletonSceneContext& context, const GameplaySceneParts& parts) {
    // One installer class serves both machines; the type argument tells the global one from the
    // gameplay one.
    context.AddInstaller(std::make_unique<StateMachineInstaller>(StateMachineType::Global));
    context.AddInstaller(std::make_unique<StateMachineInstaller>(StateMachineType::Gameplay));
    context.AddInstaller(std::make_unique<StateButtonsInstaller>(parts.GlobalStates));
    context.AddInstaller(std::make_unique<ScreenInstaller>(*parts.Hud));
    context.AddInstaller(std::make_unique<Mechanics::EnvironmentInstaller>(*parts.Environment));
    context.AddInstaller(std::make_unique<PoolInstaller>(*parts.Plain, *parts.Injected));
    context.AddInstaller(std::make_unique<LimitsInstaller>());
    context.AddInstaller(std::make_unique<CollectorInstaller>());
    context.AddInstaller(std::make_unique<BoosterInstaller>());
    context.AddInstaller(std::make_unique<FlyEffectsInstaller>(parts.FlyEffects));
    context.AddInstaller(std::make_unique<DailyOffersInstaller>());
    context.AddInstaller(std::make_unique<RegistriesInstaller>());
    context.AddInstaller(std::make_unique<PrefabProvidersInstaller>(*parts.Towers, *parts.Enemies));
    context.AddInstaller(std::make_unique<Mechanics::GridFieldInstaller>(*parts.Generator));
    // The camera resizer and the backdrop go in as one list of base references. The vector type is
    // written out because make_unique cannot deduce its argument from a bare braced list.
    context.AddInstaller(std::make_unique<Mechanics::ResizableInstaller>(std::vector<Ref<Mechanics::ResizableBase>>{
        Ref<Mechanics::ResizableBase>(*parts.CameraResizer), Ref<Mechanics::ResizableBase>(*parts.Backdrop)}));
    context.AddInstaller(std::make_unique<CameraControllerInstaller>());
    context.AddInstaller(std::make_unique<InputInstaller>());
    context.AddInstaller(std::make_unique<BackKeyInstaller>());
    context.AddInstaller(std::make_unique<Mechanics::GridInteractionInstaller>());
    context.AddInstaller(std::make_unique<AccountantsInstaller>());
    context.AddInstaller(std::make_unique<GameEndConditonsInstaller>());
    context.AddInstaller(std::make_unique<EnemySpawningInstaller>());
    context.AddInstaller(std::make_unique<PowerUpMediatorInstaller>());
    context.AddInstaller(std::make_unique<Mechanics::UnitsControlInstaller>());
    context.AddInstaller(std::make_unique<TurnLoopInstaller>());
    context.AddInstaller(std::make_unique<Mechanics::GameSpeedInstaller>());
    if (parts.Tutorial) context.AddInstaller(std::make_unique<Mechanics::TutorialInstaller>(*parts.Tutorial));
    context.AddInstaller(std::make_unique<BoosterEffectsInstaller>());
    context.AddInstaller(std::make_unique<JsonServiceInstaller>());
    context.AddInstaller(std::make_unique<LevelsSaveSystemInstaller>());
    context.AddInstaller(std::make_unique<Mechanics::LeaderboardInstaller>());
    // The flag is read here, so it must have its final value before this function is called; left
    // alone it is false.
    context.AddInstaller(std::make_unique<AdsInstaller>(parts.Advertising));
    context.AddInstaller(std::make_unique<InterstitialRoundLauncherInstaller>());
    // Analytics lines go next to the preference file; a store without a file (tests) writes none.
    context.AddInstaller(std::make_unique<AnalyticInstaller>(Engine::Prefs::Store().Path().parent_path()));
}

}  // namespace Infrastructure
