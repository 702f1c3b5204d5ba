#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/GameplayValues/ScoreAccountant.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/LevelsService/IActiveLevelTracker.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/Saving/Levels/ILevelsSaveSystem.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/UI/Screens/WinScreen.h"
#include "Mechanics/GridObjects/GridDestroyer.h"

namespace Infrastructure {

class UIButton;

// After a victory: the board is cleared, the level saved as complete with the round reached, and
// Continue goes back to the menu. The results are written once the clearing has paid out, and
// Continue waits for it too, so no payout of this board lands in the next level.
class WinState final : public BaseScreenState<WinScreen> {
public:
    static constexpr std::string_view Name = "WinState";
    bool EndsLevelRun() const override { return true; }

    using Inject =
        Engine::Deps<Mechanics::GridDestroyer, TurnsAccountant, ScoreAccountant, ILevelsSaveSystem, IActiveLevelTracker, ICoroutineHandler>;
    WinState(Mechanics::GridDestroyer& gridDestroyer, TurnsAccountant& turnsAccountant, ScoreAccountant& scoreAccountant,
             ILevelsSaveSystem& levelsSaveSystem, IActiveLevelTracker& activeLevelTracker, ICoroutineHandler& coroutineHandler)
        : _gridDestroyer(gridDestroyer),
          _turnsAccountant(turnsAccountant),
          _scoreAccountant(scoreAccountant),
          _levelsSaveSystem(levelsSaveSystem),
          _activeLevelTracker(activeLevelTracker),
          _coroutineHandler(coroutineHandler) {}

    void SaveLevelProgress();
    void Continue();
    // The board's clearing has ended and the results are final.
    bool IsBoardCleared() const { return _isBoardCleared; }

protected:
    void EnterHook() override;
    void ExitHook() override;

private:
    Engine::Task<> ClearBoard(Engine::CancellationToken token);
    void WriteResults();
    UIButton* ContinueButton();

    Mechanics::GridDestroyer& _gridDestroyer;
    TurnsAccountant& _turnsAccountant;
    ScoreAccountant& _scoreAccountant;
    ILevelsSaveSystem& _levelsSaveSystem;
    IActiveLevelTracker& _activeLevelTracker;
    ICoroutineHandler& _coroutineHandler;
    Engine::CancellationSource _entry;
    bool _isBoardCleared = false;
};

}  // namespace Infrastructure
