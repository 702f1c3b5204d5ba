/*
 * Builds the three scenes and registers the object templates. The start scene holds one component,
 * the loader scene wires a progress bar to ToGameScene, and the main scene is assembled in two
 * steps: first the scene objects, then the installers that receive them. Audio, the sound bank and
 * haptics may be absent; they are looked up in the project container, and the main scene leaves
 * out the installers that depend on what it does not find.
 */
#include "Infrastructure/Boots/GameScenes.h"

#include "Infrastructure/Boots/GameplaySceneParts.h"
#include "Infrastructure/Screens/HUDContainer.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Ports/HapticsPlayer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Scrollbar.h"
#include "Infrastructure/Boots/Bootstrapper.h"
#include "Infrastructure/Boots/GameRulesInstaller.h"
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/Haptics/HapticInstaller.h"
#include "Infrastructure/HeartsSystem/HeartSystemInstaller.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/LevelsService/LevelsServiceInstaller.h"
#include "Infrastructure/Misc/CoroutineHost.h"
#include "Infrastructure/Misc/FPSSetter.h"
#include "Infrastructure/Misc/MiscInstaller.h"
#include "Infrastructure/Musics/BackgroundTrack.h"
#include "Infrastructure/Musics/MusicContainer.h"
#include "Infrastructure/Musics/MusicInstaller.h"
#include "Infrastructure/Sounds/SoundContainer.h"
#include "Infrastructure/Sounds/SoundInstaller.h"
#include "Infrastructure/StartScene/StartScene.h"
#include "Infrastructure/StartScene/ToGameScene.h"
#include "Infrastructure/Times/TimeInstaller.h"
#include "Infrastructure/UI/Screens/DailyRewardPopup.h"
#include "Infrastructure/UI/Screens/HudScreenPrefabs.h"
#include "Infrastructure/UI/Screens/LoadingCover.h"
#include "Infrastructure/UI/Screens/LoadingScreen.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Infrastructure/UI/Screens/MenuPopupPrefabs.h"
#include "Infrastructure/UI/Screens/StartLook.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Mechanics/Leaderboard/LeaderboardScreen.h"

#include <glm/gtc/quaternion.hpp>

namespace Infrastructure {

using namespace Engine;

namespace {

// The canvas belongs to the new node, so the returned reference is good only while that node
// lives.
Canvas& MakeCanvas(Scene& scene, std::string name) {
    SceneNode& node = scene.CreateNode(std::move(name));
    RectOf(node);
    node.AddComponent<CanvasScaler>();
    return node.AddComponent<Canvas>();
}

void BuildStartScene(Scene& scene) { scene.CreateNode("StartScene").AddComponent<StartScene>(); }

void BuildLoaderScene(Scene& scene) {
    // The music takes a few hundred milliseconds to compose: done on the audio's worker while the
    // bar fills, rather than in the main scene's first frame.
    if (auto* project = ProjectContext::Instance())
        if (auto* audio = project->GetContainer().TryResolve<AudioSystem>()) BackgroundTrack::Prepare(*audio);
    scene.CreateNode("EventSystem").AddComponent<EventSystem>();
    Canvas& canvas = MakeCanvas(scene, "Canvas");
    StartLook::AddBackdrop(canvas.Node());
    // The title and bar go under this group rather than the canvas, so the CanvasGroup that
    // ToGameScene receives covers them while the backdrop stays outside it.
    auto& group = UIStyle::Stretch(canvas.Node(), "Group");
    auto& loader = scene.CreateNode("ToGameScene").AddComponent<ToGameScene>();
    loader.canvasGroup = &group.Node().AddComponent<CanvasGroup>();
    const StartLook::Parts look = StartLook::AddTitleAndBar(group.Node());
    loader.slider = look.Bar;
    loader.text = look.Percent;
}

// Creates the gameplay parts and the optional sound and music objects before any installer is
// added, because the installers take references to them.
void BuildMainScene(Scene& scene, const std::function<void(SingletonSceneContext&)>& extraInstallers, bool advertising) {
    // The context wakes first (first root) so it injects the rest before they wake.
    auto& context = scene.CreateNode("SceneContext").AddComponent<SingletonSceneContext>();
    GameplaySceneParts parts = BuildGameplaySceneParts(scene);
    // Set before AddGameplayInstallers, which reads the flag when it creates the ads installer;
    // the struct's default is off.
    parts.Advertising = advertising;
    // The cover sits in the last layer, so it draws over screens, tutorials and popups.
    LoadingCover::Create(parts.Hud->LayerNode(ScreenLayer::Loading));

    // The sound voices come from the application's audio; a build without audio (tests) binds its own.
    SoundContainer* sounds = nullptr;
    // Stays null without a project context or an audio system; the null then decides below that no
    // music installers are added.
    MusicContainer* music = nullptr;
    bool haptics = false;
    if (auto* project = ProjectContext::Instance()) {
        Container& app = project->GetContainer();
        AudioSystem* audio = app.TryResolve<AudioSystem>();
        SoundBank* bank = app.TryResolve<SoundBank>();
        // Sounds need both the audio system and the bank, while music needs the audio system
        // alone, so a container with audio but no bank gives music without sounds.
        if (audio && bank) sounds = &SoundContainer::Create(scene, nullptr, *audio, *bank);
        if (audio) music = &MusicContainer::Create(scene, *audio);
        haptics = app.TryResolve<IHapticsPlayer>() != nullptr;
    }

    SceneNode& boot = scene.CreateNode("Bootstrapper");
    auto& coroutineHost = boot.AddComponent<CoroutineHost>();
    boot.AddComponent<FPSSetter>();
    boot.AddComponent<Bootstrapper>();

    context.AddInstaller(std::make_unique<SceneFactoryInstaller>());
    context.AddInstaller(std::make_unique<GameRulesInstaller>());
    context.AddInstaller(std::make_unique<MiscInstaller>());
    // Passed by reference, unlike the others: the host is a component owned by the Bootstrapper
    // node, so no unique_ptr may take it.
    context.AddInstaller(coroutineHost);
    if (sounds) context.AddInstaller(std::make_unique<SoundInstaller>(*sounds));
    if (music) {
        context.AddInstaller(std::make_unique<MusicInstaller>(*music));
        context.AddInstaller(std::make_unique<MusicTrackSwitchInstaller>());
    }
    if (haptics) context.AddInstaller(std::make_unique<HapticInstaller>());
    context.AddInstaller(std::make_unique<LevelsServiceInstaller>());
    AddGameplayInstallers(context, parts);
    context.AddInstaller(std::make_unique<TimeInstaller>());
    context.AddInstaller(std::make_unique<HeartSystemInstaller>());
    // The default argument of RegisterGameScenes is an empty std::function, and calling an empty
    // one throws std::bad_function_call.
    if (extraInstallers) extraInstallers(context);
}

}  // namespace

void RegisterGamePrefabs() {
    LoadingScreen::RegisterPrefab();
    MainScreen::RegisterPrefab();
    DailyRewardPopup::RegisterPrefab();
    RegisterHudScreenPrefabs();
    RegisterMenuPopupPrefabs();
    Mechanics::LeaderboardScreen::RegisterPrefab();
}

void RegisterGameScenes(Runtime& runtime, const std::function<void(SingletonSceneContext&)>& extraInstallers, bool advertising) {
    auto& scenes = runtime.Scenes();
    scenes.Register(0, "Start", BuildStartScene);
    scenes.Register(1, "Loader", BuildLoaderScene);
    // The scene can be built after this function has returned, so the lambda captures copies; a
    // reference to the default argument would dangle by then.
    scenes.Register(2, "Main", [extraInstallers, advertising](Scene& scene) { BuildMainScene(scene, extraInstallers, advertising); });
}

}  // namespace Infrastructure
