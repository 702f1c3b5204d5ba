#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Ads/IAdsProvider.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/GameplayValues/ScoreAccountant.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/UI/Screens/LoseScreen.h"
#include "Mechanics/GridObjects/GridDestroyer.h"

namespace Infrastructure {

// Once the revive attempts are spent: continue for free (enemies cleared, play resumes with an
// enemy phase) or surrender (board cleared, an interstitial when one is ready, one heart spent, the
// menu). One press starts one sequence; both buttons wait until it is over.
class LoseState final : public BaseScreenState<LoseScreen> {
public:
    static constexpr std::string_view Name = "LoseState";
    bool EndsLevelRun() const override { return true; }

    using Inject = Engine::Deps<GameplayStateMachine, Mechanics::GridDestroyer, TurnsAccountant, ScoreAccountant, HeartsCollector,
                                IAdsProvider, ICoroutineHandler, LimitsService>;
    LoseState(GameplayStateMachine& gameplayStateMachine, Mechanics::GridDestroyer& gridDestroyer, TurnsAccountant& turnsAccountant,
              ScoreAccountant& scoreAccountant, HeartsCollector& heartsCollector, IAdsProvider& adsProvider,
              ICoroutineHandler& coroutineHandler, LimitsService& limitsService)
        : _limitsService(limitsService),
          _gameplayStateMachine(gameplayStateMachine),
          _gridDestroyer(gridDestroyer),
          _turnsAccountant(turnsAccountant),
          _scoreAccountant(scoreAccountant),
          _heartsCollector(heartsCollector),
          _adsProvider(adsProvider),
          _coroutineHandler(coroutineHandler) {}

    void ContinueGame();
    void Surrender();
    bool IsBusy() const { return _isBusy; }

protected:
    // A revive or continue hides the screen when it starts; leaving then does not hide it again.
    bool IsExitHideScreen() const override { return !_isScreenHidden; }
    void EnterHook() override;
    void ExitHook() override;

private:
    bool Begin();
    Engine::Task<> ContinueGameAsync(Engine::CancellationToken token);
    Engine::Task<> SurrenderAsync(Engine::CancellationToken token);

    LimitsService& _limitsService;
    GameplayStateMachine& _gameplayStateMachine;
    Mechanics::GridDestroyer& _gridDestroyer;
    TurnsAccountant& _turnsAccountant;
    ScoreAccountant& _scoreAccountant;
    HeartsCollector& _heartsCollector;
    IAdsProvider& _adsProvider;
    ICoroutineHandler& _coroutineHandler;

    Engine::CancellationSource _entry;
    bool _isScreenHidden = false;
    bool _isBusy = false;
};

}  // namespace Infrastructure
