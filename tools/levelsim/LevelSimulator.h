#pragma once
// The game as it ships, headless and without drawing or advertising, playing one level at a time
// for a scripted player: the level is started as the level launcher starts it, every turn goes
// through the game's own turn loop, spawners, units and end conditions, and the player's actions
// go in through the board input's own handlers. Unit sequences run at a very high time scale and
// every run seeds the random source, so a level, a player and a seed always play out the same.
#include "ScriptedPlayers.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScopedInput.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Ports/HapticsPlayer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/LevelsService/LevelConfigData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Container;
}

namespace Infrastructure {
class IExitableState;
}

namespace LevelSim {

struct RunResult {
    bool Won = false;
    int Round = 0;      // the round reached
    int Turns = 0;      // player turns played
    int Score = 0;      // the level's score, the board's clearing after a win included
    int Coins = 0;      // coins the wallet gained
    int LossTurn = -1;  // the turn of the defeat; -1 when the level was not lost
};

class LevelSimulator {
public:
    // A level without a victory condition (endless mode) counts as won once this many rounds passed.
    explicit LevelSimulator(int endlessRounds = 20);
    ~LevelSimulator();
    LevelSimulator(const LevelSimulator&) = delete;
    LevelSimulator& operator=(const LevelSimulator&) = delete;

    // False when the game did not reach its main menu.
    bool IsReady() const { return _ready; }
    RunResult Play(const Infrastructure::LevelConfigPtr& level, PlayerKind player, std::uint32_t seed);
    // Prints every turn's board and the action played to standard error.
    bool Trace = false;

private:
    Engine::Container& Container();
    Infrastructure::IExitableState* CurrentState();
    bool IsWon();
    bool IsLevelOver();
    void Step();
    bool StepUntil(const std::function<bool()>& condition, int maxFrames);
    BoardView ReadBoard();
    bool TryAction(const BoardAction& action);

    Engine::PreferenceStore _store;
    Engine::ScopedPrefs _prefs{_store};
    Engine::Runtime _runtime;
    Engine::ScriptedInputSource _touches;
    Engine::Input _input{_touches};
    Engine::AudioSystem _audio{Engine::AudioSettings{.Silent = true}};
    Engine::SoundBank _bank;
    Engine::LoggingHapticsPlayer _haptics;
    std::unique_ptr<Engine::ScopedInput> _scopedInput;
    std::unique_ptr<Infrastructure::ProjectContext> _project;
    int _endlessRounds;
    bool _ready = false;
};

}  // namespace LevelSim
