#include "Infrastructure/Boots/GameScenes.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Scrollbar.h"
#include "Infrastructure/Boots/Bootstrapper.h"
#include "Infrastructure/Boots/GameRulesInstaller.h"
#include "Infrastructure/Collectors/CollectorInstaller.h"
#include "Infrastructure/EnemySpawnService/EnemySpawningInstaller.h"
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/GameEndConditions/GameEndConditonsInstaller.h"
#include "Infrastructure/GameplayValues/AccountantsInstaller.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/Limits/LimitsInstaller.h"
#include "Infrastructure/Misc/CoroutineHost.h"
#include "Infrastructure/Misc/FPSSetter.h"
#include "Infrastructure/Misc/MiscInstaller.h"
#include "Infrastructure/Haptics/HapticInstaller.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Infrastructure/Pooling/PlainPool.h"
#include "Infrastructure/Pooling/PoolInstaller.h"
#include "Infrastructure/Sounds/SoundContainer.h"
#include "Infrastructure/Sounds/SoundInstaller.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Ports/HapticsPlayer.h"
#include "Infrastructure/Screens/HUDContainer.h"
#include "Infrastructure/Screens/ScreenInstaller.h"
#include "Infrastructure/StartScene/StartScene.h"
#include "Infrastructure/StartScene/ToGameScene.h"
#include "Infrastructure/StateMachines/GameplayMachine/TurnLoopInstaller.h"
#include "Infrastructure/StateMachines/StateMachineInstaller.h"
#include "Infrastructure/UI/Screens/LoadingScreen.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/Screens/HudScreenPrefabs.h"
#include "Infrastructure/Inputs/InputInstaller.h"
#include "Infrastructure/LevelsService/LevelsServiceInstaller.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Infrastructure/PrefabsProviders/PrefabProvidersInstaller.h"
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"
#include "Infrastructure/Registries/RegistriesInstaller.h"
#include "Mechanics/FieldResizing/CameraResizer.h"
#include "Mechanics/FieldResizing/ResizableInstaller.h"
#include "Mechanics/Grid/FieldGenerator.h"
#include "Mechanics/Grid/GridCellTemplate.h"
#include "Mechanics/Grid/GridFieldInstaller.h"
#include "Mechanics/GridInteractions/GridInteractionInstaller.h"
#include "Mechanics/GridObjects/UnitTemplates.h"
#include "Mechanics/UnitActions/UnitActionTemplates.h"
#include "Mechanics/UnitsControl/UnitsControlInstaller.h"

#include <glm/gtc/quaternion.hpp>

namespace Infrastructure {

using namespace Engine;

namespace {

Canvas& MakeCanvas(Scene& scene, std::string name) {
    SceneNode& node = scene.CreateNode(std::move(name));
    RectOf(node);
    node.AddComponent<CanvasScaler>();
    return node.AddComponent<Canvas>();
}

void BuildStartScene(Scene& scene) { scene.CreateNode("StartScene").AddComponent<StartScene>(); }

void BuildLoaderScene(Scene& scene) {
    scene.CreateNode("EventSystem").AddComponent<EventSystem>();
    Canvas& canvas = MakeCanvas(scene, "Canvas");
    auto& background = UIStyle::Stretch(canvas.Node(), "Background");
    UIStyle::AddImage(background.Node(), UIStyle::Backdrop);
    auto& group = UIStyle::Stretch(canvas.Node(), "Group");
    auto& loader = scene.CreateNode("ToGameScene").AddComponent<ToGameScene>();
    loader.canvasGroup = &group.Node().AddComponent<CanvasGroup>();
    auto& title = UIStyle::Place(group.Node(), "Title", {0.5f, 0.4f}, {960.0f, 160.0f});
    UIStyle::AddText(title.Node(), "Tower Merge", UIStyle::TitleSize, UIStyle::Gold, HAlign::Centre, true);
    loader.slider = &UIStyle::AddSizeBar(group.Node(), "Bar", {0.5f, 0.78f}, {760.0f, 56.0f});
    auto& percent = UIStyle::Place(group.Node(), "Percent", {0.5f, 0.78f}, {400.0f, 80.0f}, {0.0f, 90.0f});
    loader.text = &UIStyle::AddText(percent.Node(), "0%", UIStyle::HeadingSize, UIStyle::Light, HAlign::Centre, true);
}

void BuildMainScene(Scene& scene, const std::function<void(SingletonSceneContext&)>& extraInstallers) {
    // The context wakes first (first root) so it injects the rest before they wake.
    auto& context = scene.CreateNode("SceneContext").AddComponent<SingletonSceneContext>();

    // Templates of the board and its units; the providers and pools below hold their lists.
    PrefabRegistry& prefabs = Runtime::Current().Prefabs();
    const Prefab cellPrefab = Mechanics::RegisterGridCellTemplate(prefabs);
    const Mechanics::UnitActionTemplates actions = Mechanics::RegisterUnitActionTemplates(prefabs);
    const auto units = Mechanics::RegisterUnitTemplates(prefabs, Mechanics::HighestTowerPower, &actions);

    // Straight down at the board, world +x at the top of the screen, so column 0 (the player's) is at the bottom.
    SceneNode& cameraNode = scene.CreateNode("Main Camera");
    cameraNode.SetPosition({-0.2f, 10.0f, 0.0f});  // the board sits between the top bar and the tray
    cameraNode.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    cameraNode.AddComponent<Camera>();
    auto& cameraResizer = cameraNode.AddComponent<Mechanics::CameraResizer>();
    // Wide enough that the whole board shows between the HUD bars (and the player's columns clear the spawn button).
    cameraResizer.DefaultOrthographicSize = 8.2f;

    scene.CreateNode("EventSystem").AddComponent<EventSystem>();

    Canvas& canvas = MakeCanvas(scene, "HUD");
    auto& hud = canvas.Node().AddComponent<HUDContainer>();
    hud.Canvas = &canvas;
    hud.parent = &canvas.Node();
    hud.TurnEffectsParentOnCanvas = &UIStyle::Stretch(canvas.Node(), "TurnEffects");

    SceneNode& pools = scene.CreateNode("Pools");
    auto& plainPool = pools.AddComponent<PlainPool>();
    plainPool.items = actions.PlainPoolItems();
    auto& injectedPool = pools.AddComponent<InjectedPool>();
    injectedPool.items = actions.InjectedPoolItems();

    auto& generator = scene.CreateNode("Board").AddComponent<Mechanics::FieldGenerator>();
    generator.CellPrefab = cellPrefab;
    SceneNode& providers = scene.CreateNode("Providers");
    auto& towers = providers.AddComponent<TowerPrefabProvider>();
    towers.TowerPrefabs = units.Towers;
    auto& enemies = providers.AddComponent<EnemyPrefabProvider>();
    enemies.Prefabs = units.Enemies;

    // The sound voices come from the application's audio; a build without audio (tests) binds its own.
    SoundContainer* sounds = nullptr;
    if (auto* project = ProjectContext::Instance()) {
        Container& app = project->GetContainer();
        auto audio = app.ResolveAll<AudioSystem>();
        auto bank = app.ResolveAll<SoundBank>();
        if (!audio.empty() && !bank.empty()) sounds = &SoundContainer::Create(scene, nullptr, *audio.front(), *bank.front());
    }

    SceneNode& boot = scene.CreateNode("Bootstrapper");
    auto& coroutineHost = boot.AddComponent<CoroutineHost>();
    boot.AddComponent<FPSSetter>();
    boot.AddComponent<Bootstrapper>();

    context.AddInstaller(std::make_unique<SceneFactoryInstaller>());
    context.AddInstaller(std::make_unique<GameRulesInstaller>());
    context.AddInstaller(std::make_unique<StateMachineInstaller>(StateMachineType::Global));
    context.AddInstaller(std::make_unique<StateMachineInstaller>(StateMachineType::Gameplay));
    context.AddInstaller(std::make_unique<ScreenInstaller>(hud));
    context.AddInstaller(std::make_unique<MiscInstaller>());
    context.AddInstaller(coroutineHost);
    context.AddInstaller(std::make_unique<PoolInstaller>(plainPool, injectedPool));
    if (sounds) context.AddInstaller(std::make_unique<SoundInstaller>(*sounds));
    if (ProjectContext::Instance() && !ProjectContext::Instance()->GetContainer().ResolveAll<IHapticsPlayer>().empty())
        context.AddInstaller(std::make_unique<HapticInstaller>());
    context.AddInstaller(std::make_unique<LimitsInstaller>());
    context.AddInstaller(std::make_unique<CollectorInstaller>());
    context.AddInstaller(std::make_unique<LevelsServiceInstaller>());
    context.AddInstaller(std::make_unique<RegistriesInstaller>());
    context.AddInstaller(std::make_unique<PrefabProvidersInstaller>(towers, enemies));
    context.AddInstaller(std::make_unique<Mechanics::GridFieldInstaller>(generator));
    context.AddInstaller(std::make_unique<Mechanics::ResizableInstaller>(
        std::vector<Ref<Mechanics::ResizableBase>>{Ref<Mechanics::ResizableBase>(cameraResizer)}));
    context.AddInstaller(std::make_unique<InputInstaller>());
    context.AddInstaller(std::make_unique<Mechanics::GridInteractionInstaller>());
    context.AddInstaller(std::make_unique<AccountantsInstaller>());
    context.AddInstaller(std::make_unique<GameEndConditonsInstaller>());
    context.AddInstaller(std::make_unique<EnemySpawningInstaller>());
    context.AddInstaller(std::make_unique<Mechanics::UnitsControlInstaller>());
    context.AddInstaller(std::make_unique<TurnLoopInstaller>());
    if (extraInstallers) extraInstallers(context);
}

}  // namespace

void RegisterGamePrefabs() {
    LoadingScreen::RegisterPrefab();
    MainScreen::RegisterPrefab();
    RegisterHudScreenPrefabs();
}

void RegisterGameScenes(Runtime& runtime, std::function<void(SingletonSceneContext&)> extraInstallers) {
    auto& scenes = runtime.Scenes();
    scenes.Register(0, "Start", BuildStartScene);
    scenes.Register(1, "Loader", BuildLoaderScene);
    scenes.Register(2, "Main", [extraInstallers](Scene& scene) { BuildMainScene(scene, extraInstallers); });
}

}  // namespace Infrastructure
