#pragma once
// The game as it ships, headless: the project context with the engine services (silent audio,
// logging haptics), the game's scenes and templates, and the main scene with its bootstrapper,
// every flow state and screen. Touches are scripted; the preference store is in memory.
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScopedInput.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Ports/HapticsPlayer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"

#include <functional>
#include <memory>
#include <string>

namespace FlowTests {

class GameWorld {
public:
    // The first-level tutorial counts as passed unless a test asks for it: its locks would hold
    // up the scripted players of the other tests.
    explicit GameWorld(bool withTutorial = false);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    static constexpr double Dt = 1.0 / 60.0;

    // Loads the main scene and steps through the loading state into the main menu.
    bool StartToMain();
    // The same with a full stock of hearts (what a first run gives), then Play: true once the
    // level's first player phase takes input.
    bool StartFirstLevelFromMenu();

    Engine::Container& Container() { return Infrastructure::SingletonSceneContext::Instance()->GetContainer(); }
    template <class T>
    T& Get() {
        return Container().Resolve<T>();
    }
    Infrastructure::GlobalStateMachine& Global() { return Get<Infrastructure::GlobalStateMachine>(); }
    // The declared name of the current global state ("" when none).
    std::string Current();
    bool StepUntilState(const std::string& name, int maxFrames = 3000);

    // The main menu's Play button (the first level not yet complete, through the level launcher).
    void PressPlay();
    // The index the main menu's Play asks for: the first level whose record is not complete.
    int FirstIncompleteIndex();

    // Presses a widget button through its whole click sequence.
    template <class TButton>
    void Press(TButton* button) {
        if (button) button->ManualClick();
    }

    Mechanics::GridField& Field() { return Get<Mechanics::GridField>(); }
    Mechanics::GridCell& Cell(int x, int y);
    bool InPlayerPhase();
    // The player phase listens for its action, or the level left GameplayState.
    bool WaitForPlayerOrEnd(int maxFrames = 4000);
    void Tap(int x, int y);
    void Drag(glm::ivec2 from, glm::ivec2 to);
    // The screen pixel over a cell's centre.
    glm::vec2 ScreenOf(int x, int y);

    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000);
    void Step(int frames = 1) { Runtime.StepFrames(frames, Dt); }

    Engine::PreferenceStore Store;
    Engine::ScopedPrefs Prefs{Store};
    Engine::Runtime Runtime;
    Engine::ScriptedInputSource Touches;
    Engine::Input Input;

private:
    Engine::AudioSystem _audio{Engine::AudioSettings{.Silent = true}};
    Engine::SoundBank _bank;
    Engine::LoggingHapticsPlayer _haptics;
    std::unique_ptr<Engine::ScopedInput> _scopedInput;
    std::unique_ptr<Infrastructure::ProjectContext> _project;
};

}  // namespace FlowTests
