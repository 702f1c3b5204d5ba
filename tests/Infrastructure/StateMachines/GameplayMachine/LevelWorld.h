#pragma once
// A headless main scene in which a whole level plays: the board and its units with their attacks and
// movement, the gameplay screen and its popups, both state machines with the turn states, the
// counters, the end conditions and the spawners, all through their real installers. Sound and
// haptics are recording fakes; the flow states that end or interrupt a level are stand-ins named as
// the real ones.
#include "Engine/Camera/Camera.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScopedInput.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/GameplayValues/ScoreAccountant.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/LevelsService/LevelConfigData.h"
#include "Infrastructure/StateMachines/GameplayMachine/EnemyTurnState.h"
#include "Infrastructure/StateMachines/GameplayMachine/IGameSpeedSwitch.h"
#include "Infrastructure/StateMachines/GameplayMachine/PlayerTurnState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/IState.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Mechanics/BoardTestWorld.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"

#include <functional>
#include <memory>
#include <string>

namespace LevelTests {

// Stand-ins for the flow states around a level; the loop finds them by these names.
class RecordingState : public Infrastructure::IState {
public:
    void Enter() override { ++Entered; }
    void Exit() override { ++Exited; }
    int Entered = 0;
    int Exited = 0;
};
class MainState final : public RecordingState {
public:
    static constexpr std::string_view Name = "MainState";
    bool EndsLevelRun() const override { return true; }
};
class WinState final : public RecordingState {
public:
    static constexpr std::string_view Name = "WinState";
    bool EndsLevelRun() const override { return true; }
};
class DefeatState final : public RecordingState {
public:
    static constexpr std::string_view Name = "DefeatState";
    bool EndsLevelRun() const override { return true; }
};
class LoseState final : public RecordingState {
public:
    static constexpr std::string_view Name = "LoseState";
    bool EndsLevelRun() const override { return true; }
};
class RestartState final : public RecordingState {
public:
    static constexpr std::string_view Name = "RestartState";
    bool EndsLevelRun() const override { return true; }
};
// A popup over the level that gives play back.
// The main menu's difficulty popup, which its state button opens.
class EndlessLevelSettingsState final : public RecordingState {
public:
    static constexpr std::string_view Name = "EndlessLevelSettingsState";
};
// The menu's daily reward, which the main screen's gift button names.
class DailyRewardState final : public RecordingState {
public:
    static constexpr std::string_view Name = "DailyRewardState";
};
class PauseState final : public RecordingState {
public:
    static constexpr std::string_view Name = "PauseState";
};
// The main menu's other popups, which its state buttons open.
class MoreHeartsState final : public RecordingState {
public:
    static constexpr std::string_view Name = "MoreHeartsState";
};
class SettingState final : public RecordingState {
public:
    static constexpr std::string_view Name = "SettingState";
};
class ChooseNameState final : public RecordingState {
public:
    static constexpr std::string_view Name = "ChooseNameState";
};
class LeaderboardState final : public RecordingState {
public:
    static constexpr std::string_view Name = "LeaderboardState";
};

// The game-speed switch as the real one acts: while allowed, the chosen speed is the time scale.
class RecordingSpeedSwitch final : public Infrastructure::IGameSpeedSwitch {
public:
    void SetCanApply(bool canApply) override;
    int Chosen = 1;
    std::string Calls;  // "on off on ..."
};

class LevelWorld {
public:
    LevelWorld();
    ~LevelWorld();
    LevelWorld(const LevelWorld&) = delete;
    LevelWorld& operator=(const LevelWorld&) = delete;

    static constexpr double Dt = 1.0 / 60.0;

    Engine::Container& Container() { return _context->GetContainer(); }
    template <class T>
    T& Get() {
        return Container().Resolve<T>();
    }
    Infrastructure::GlobalStateMachine& Global() { return Get<Infrastructure::GlobalStateMachine>(); }
    Infrastructure::GameplayStateMachine& TurnMachine() { return Get<Infrastructure::GameplayStateMachine>(); }
    Infrastructure::GameplayState& Gameplay() { return *Global().GetState<Infrastructure::GameplayState>(); }
    Infrastructure::TurnsAccountant& Turns() { return Get<Infrastructure::TurnsAccountant>(); }
    Infrastructure::ScoreAccountant& Score() { return Get<Infrastructure::ScoreAccountant>(); }
    Infrastructure::GameplayScreen& Screen();
    template <class TState>
    TState& State() {
        return *Global().GetState<TState>();
    }
    Mechanics::GridField& Field() { return Get<Mechanics::GridField>(); }
    Mechanics::GridCell& Cell(int x, int y);

    bool InPlayerPhase();
    bool InEnemyPhase();
    // The player phase has begun and listens for its one action.
    bool WaitForPlayerPhase(int maxFrames = 3000);
    // "turn/round"
    std::string TurnAndRound();
    // Looks for a shown popup without making one (the screen service would).
    template <class TPopup>
    bool PopupShown() {
        for (TPopup* popup : Runtime.ActiveScene().FindComponents<TPopup>(true))
            if (popup->Node().ActiveSelf()) return true;
        return false;
    }

    // What level preparation and creation do, then GameplayState entered with true; an empty level
    // leaves conditions, limits and the active level as they were.
    void StartLevel(Infrastructure::LevelConfigPtr level);
    void GenerateBoard();

    // Steps until the condition holds; false when it did not within the frames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000);
    void Step(int frames = 1) { Runtime.StepFrames(frames, Dt); }

    // A scripted touch over the cell, played out.
    void Tap(int x, int y);
    void Drag(glm::ivec2 from, glm::ivec2 to);
    glm::vec2 ScreenOf(int x, int y);

    // Row-major text of the board: "." empty, "8" a tower, "e5" an enemy, rows separated by " | ".
    std::string Board();

    Engine::PreferenceStore Store;
    Engine::ScopedPrefs Prefs{Store};
    Engine::Runtime Runtime;
    Engine::ScriptedInputSource Touches;
    Engine::Input Input;
    BoardTests::FakeSoundService Sounds;
    BoardTests::FakeHapticService Haptics;
    RecordingSpeedSwitch Speed;
    Engine::Ref<Engine::Camera> MainCamera;

private:
    std::unique_ptr<Engine::ScopedInput> _scopedInput;
    std::unique_ptr<Infrastructure::ProjectContext> _project;
    Infrastructure::SingletonSceneContext* _context = nullptr;
};

// The first level of the catalogue.
Infrastructure::LevelConfigPtr FirstLevel();

}  // namespace LevelTests
