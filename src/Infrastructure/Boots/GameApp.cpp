/*
 * Assembles the game around an engine application, runs it and returns its exit code. Services are
 * installed first, then the UI hooks, prefabs and scenes are registered, and scene 0 is loaded
 * before the main loop starts.
 */
#include "Infrastructure/Boots/GameApp.h"

#include "Engine/Audio/SoundBank.h"
#include "Engine/Container/Container.h"
#include "Engine/Ports/HapticsPlayer.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/UIRenderer.h"
#include "Infrastructure/Boots/EngineServicesInstaller.h"
#include "Infrastructure/Boots/GameScenes.h"
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Sounds/SoundRecipes.h"

namespace Infrastructure {

int RunGame(Engine::Application& app) {
    // The bank and haptics are declared before project, so they are destroyed after it and outlast
    // the services installed with them.
    Engine::SoundBank bank = MakeGameSoundBank();
    Engine::LoggingHapticsPlayer haptics;
    std::vector<std::unique_ptr<IInstaller>> installers;
    installers.push_back(std::make_unique<EngineServicesInstaller>(app.Audio(), bank, haptics));
    installers.push_back(std::make_unique<DIFactoryInstaller>());
    ProjectContext project(std::move(installers));

    app.DrawOverlay = [&app](Engine::IRenderer& renderer) {
        Engine::UIRenderer::Draw(renderer, app.GetRuntime().ActiveScene(), Engine::Rgba::Black, app.WorldSkipped());
    };
    app.OverlayCoversWorld = [&app](Engine::IRenderer& renderer) {
        return Engine::UIRenderer::CoversOutput(renderer, app.GetRuntime().ActiveScene());
    };
    app.OnTextInput.Add([](const std::string& text) {
        // Typed text is dropped while no event system is current.
        if (auto* events = Engine::EventSystem::Current()) events->SubmitTextInput(text);
    });

    RegisterGamePrefabs();
    RegisterGameScenes(app.GetRuntime());
    app.GetRuntime().Scenes().Load(0);
    // The result is held back so that the scenes can be unloaded before the locals above are
    // destroyed.
    const int result = app.Run();
    // Scenes go before the project context and the engine services they use.
    app.GetRuntime().Scenes().UnloadAll();
    return result;
}

}  // namespace Infrastructure
