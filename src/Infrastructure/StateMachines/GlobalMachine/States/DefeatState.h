#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Ads/IAdsProvider.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"
#include "Infrastructure/Collectors/ReviveCollector.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/UI/Screens/DefeatScreen.h"
#include "Mechanics/GridObjects/GridDestroyer.h"

#include <cstdint>

namespace Infrastructure {

// A defeat while the level still has revive attempts: each entry uses one. A revive, from stock or
// by a rewarded advertisement, clears the enemies and resumes play with an enemy phase; giving up
// leads to LoseState. While one revive runs, neither revive button takes presses. The advertisement
// button follows the advertisement's readiness for as long as the screen is up.
class DefeatState final : public BaseScreenState<DefeatScreen> {
public:
    static constexpr std::string_view Name = "DefeatState";
    bool EndsLevelRun() const override { return true; }
    static constexpr DailyLimitType RewardAdsDailyLimit = DailyLimitType::RewardedReviveAd;

    using Inject = Engine::Deps<IAdsProvider, ReviveCollector, Mechanics::GridDestroyer, IAnalyticsService, GameplayStateMachine,
                                LimitsService, ICoroutineHandler>;
    DefeatState(IAdsProvider& adsProvider, ReviveCollector& reviveCollector, Mechanics::GridDestroyer& gridDestroyer,
                IAnalyticsService& analyticsService, GameplayStateMachine& gameplayStateMachine, LimitsService& limitsService,
                ICoroutineHandler& coroutineHandler)
        : _adsProvider(adsProvider),
          _reviveCollector(reviveCollector),
          _gridDestroyer(gridDestroyer),
          _analyticsService(analyticsService),
          _gameplayStateMachine(gameplayStateMachine),
          _limitsService(limitsService),
          _coroutineHandler(coroutineHandler) {}

    bool HasInventoryRevive() const { return _reviveCollector.HasCanSpend(1); }
    bool HasAdRevive();
    bool IsReviving() const { return _isReviving; }

    void UpdateScreen();
    // The two revive buttons and the day's advertisement count, as they stand now.
    void RefreshButtons();
    void UseInventoryRevive();
    void UseAdRevive();
    void GiveUp();

protected:
    // A revive or continue hides the screen when it starts; leaving then does not hide it again.
    bool IsExitHideScreen() const override { return !_isScreenHidden; }
    void EnterHook() override;
    void ExitHook() override;

private:
    void BeginRevive();
    void StartContinueGame();
    // While the screen is up: an advertisement that becomes ready (or stops being) shows on the
    // advertisement button at once.
    Engine::Task<> FollowAdReadiness(std::uint64_t entry);
    Engine::Task<> EnterToContinueGame(Engine::CancellationToken token);

    IAdsProvider& _adsProvider;
    ReviveCollector& _reviveCollector;
    Mechanics::GridDestroyer& _gridDestroyer;
    IAnalyticsService& _analyticsService;
    GameplayStateMachine& _gameplayStateMachine;
    LimitsService& _limitsService;
    ICoroutineHandler& _coroutineHandler;

    Engine::CancellationSource _entry;
    bool _isScreenHidden = false;
    std::uint64_t _entryNumber = 0;
    bool _isReviving = false;
    Engine::RoutineHandle _readiness;
};

}  // namespace Infrastructure
