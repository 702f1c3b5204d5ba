#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Ads/IAdsProvider.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"
#include "Infrastructure/Boosters/BoosterConfig.h"
#include "Infrastructure/Boosters/StorageBooster.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Collectors/Wallet.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/SettingButtonState.h"
#include "Infrastructure/UI/Screens/BoosterGuidePopup.h"
#include "Infrastructure/UI/Screens/BuyBoosterPopup.h"
#include "Infrastructure/UI/Screens/PausePopup.h"

#include <string_view>
#include <vector>

namespace Infrastructure {

class UIBoosterButton;

// The pause popup over the level: the settings switches, and leaving to the menu (an interstitial
// when one is ready, then one heart spent). One press leaves once; the button waits meanwhile.
class PauseState final : public SettingButtonState<PausePopup> {
public:
    static constexpr std::string_view Name = "PauseState";

    using Inject =
        Engine::Deps<IAnalyticsService, IMusicService, ISoundService, IHapticService, IAdsProvider, HeartsCollector, ICoroutineHandler>;
    PauseState(IAnalyticsService& analyticsService, IMusicService& musicService, ISoundService& soundService, IHapticService& hapticService,
               IAdsProvider& adsProvider, HeartsCollector& heartsCollector, ICoroutineHandler& coroutineHandler)
        : SettingButtonState(analyticsService, musicService, soundService, hapticService),
          _adsProvider(adsProvider),
          _heartsCollector(heartsCollector),
          _coroutineHandler(coroutineHandler) {}

    void HandleReturnToMenu();
    bool IsLeaving() const { return _isLeaving; }

protected:
    void EnterHook2() override;
    void ExitHook2() override;

private:
    Engine::Task<> ReturnToMenuAsync(Engine::CancellationToken token);

    IAdsProvider& _adsProvider;
    HeartsCollector& _heartsCollector;
    ICoroutineHandler& _coroutineHandler;
    Engine::CancellationSource _entry;
    bool _isLeaving = false;
};

// A booster's guide, the first time it is used; OK gives play back and uses the booster.
class BoosterGuideState final : public BaseScreenPayloadState<BoosterConfig, BoosterGuidePopup> {
public:
    static constexpr std::string_view Name = "BoosterGuideState";

    using Inject = Engine::Deps<IScreenService>;
    // The gameplay screen's booster buttons are taken once, here (the screen service hands the
    // screen out deactivated, which is harmless only before play).
    explicit BoosterGuideState(IScreenService& screenService);

    void Ok();

protected:
    void EnterHook(PayloadParam<BoosterConfig> boosterConfig) override;
    using BaseScreenPayloadState<BoosterConfig, BoosterGuidePopup>::EnterHook;

private:
    std::vector<Engine::Ref<UIBoosterButton>> _boosterButtons;
    BoosterType _type = BoosterType::None;
};

// Sells one booster for coins (the popup stays open) or for a rewarded advertisement (which gives
// play back).
class BuyBoosterState final : public BaseScreenPayloadState<BoosterType, BuyBoosterPopup> {
public:
    static constexpr std::string_view Name = "BuyBoosterState";

    using Inject = Engine::Deps<Wallet, IAnalyticsService, StorageBooster, IAdsProvider, RootBoosterConfig, ICoroutineHandler>;
    BuyBoosterState(Wallet& wallet, IAnalyticsService& analyticsService, StorageBooster& storageBooster, IAdsProvider& adsProvider,
                    RootBoosterConfig& rootBoosterConfig, ICoroutineHandler& coroutineHandler)
        : _coroutineHandler(coroutineHandler),
          _wallet(wallet),
          _analyticsService(analyticsService),
          _storageBooster(storageBooster),
          _adsProvider(adsProvider),
          _rootBoosterConfig(rootBoosterConfig) {}

    void SetInteractableCoinButtonByPrice();
    void BuyBooster();
    void GetBoosterByReward();
    int Price() const { return _price; }

protected:
    void EnterHook(PayloadParam<BoosterType> type) override;
    using BaseScreenPayloadState<BoosterType, BuyBoosterPopup>::EnterHook;
    void ExitHook() override;

private:
    void AddBooster();
    void SetInteractableAdsButton();
    // The advertisement button follows the readiness while the popup is open (the game is paused).
    Engine::Task<> FollowAdReadiness(Engine::CancellationToken token);

    ICoroutineHandler& _coroutineHandler;
    Engine::CancellationSource _entry;

    Wallet& _wallet;
    IAnalyticsService& _analyticsService;
    StorageBooster& _storageBooster;
    IAdsProvider& _adsProvider;
    RootBoosterConfig& _rootBoosterConfig;
    BoosterType _currentBoosterKey = BoosterType::None;
    int _price = 0;
    bool _isOpen = false;
    bool _isWaitingForAd = false;
    int _entryCount = 0;
    Engine::ScopedConnection _coinClick;
    Engine::ScopedConnection _adsClick;
};

}  // namespace Infrastructure
