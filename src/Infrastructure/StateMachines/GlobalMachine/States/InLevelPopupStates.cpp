/*
 * Drives three popups laid over a running level: pause, booster guide and booster purchase. Each
 * is entered through the global state machine and hands control on by entering another state: the
 * menu, or GameplayState with false, which resumes the current run instead of starting a new one.
 * Work that outlasts a click, such as an advertisement, a coroutine or a callback, may finish
 * after its popup has closed. The pause and purchase states therefore mark each entry with a
 * cancellation source, and the purchase state with a counter as well, and late work tests these
 * before it moves the game.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/InLevelPopupStates.h"

#include "Engine/Core/Log.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Ads/InterstitialAwaiter.h"
#include "Infrastructure/Boosters/PresenterCountBooster.h"
#include "Infrastructure/Boosters/UIBoosterButton.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Infrastructure/UI/UIButton.h"

namespace Infrastructure {

void PauseState::EnterHook2() {
    _entry.Cancel();
    // A cancelled source stays cancelled, so each entry needs a new one; otherwise the leave
    // coroutine would stop after its advertisement.
    _entry = Engine::CancellationSource();
    _isLeaving = false;
    _analyticsService.NewEvent(EventId::open_pause);
    if (PausePopup* popup = Screen())
        if (UIButton* button = popup->ToMainButton.Get()) {
            button->SetClickCallback([this] { HandleReturnToMenu(); });
            button->SetInteractable(true);
        }
}

void PauseState::ExitHook2() {
    // A leave still waiting for its advertisement sees this cancellation and stops, so it neither
    // spends a heart nor enters the menu.
    _entry.Cancel();
    _isLeaving = false;
}

void PauseState::HandleReturnToMenu() {
    if (_isLeaving) return;  // a second press while the first one leaves
    _isLeaving = true;
    if (PausePopup* popup = Screen())
        if (UIButton* button = popup->ToMainButton.Get()) button->SetInteractable(false);
    // The coroutine carries the token of this entry, so reopening the popup later cannot revive a
    // leave begun earlier.
    _coroutineHandler.StartCoroutine(ReturnToMenuAsync(_entry.Token()));
}

// The exit event is recorded before the advertisement, the heart is spent after it. With no
// interstitial ready nothing is awaited, and the heart and the menu follow at once. The
// advertisement's result is ignored: one that fails does not keep the player in the level.
Engine::Task<> PauseState::ReturnToMenuAsync(Engine::CancellationToken token) {
    _analyticsService.NewEvent(EventId::exit_with_game_to_menu);
    if (_adsProvider.IsInterstitialReady()) {
        Engine::Task<AdShowResult> advertisement = InterstitialAwaiter::AwaitInterstitialAd(_adsProvider);
        (void)co_await advertisement;
        if (token.IsCancellationRequested()) co_return;  // the popup was left another way meanwhile
    }
    _heartsCollector.Spend(1);
    _globalStateMachine->Enter<MainState>();
}

void BoosterGuideState::EnterHook(PayloadParam<BoosterConfig> boosterConfig) {
    _type = boosterConfig.type;
    BoosterGuidePopup* popup = Screen();
    if (!popup) return;
    popup->SetConfig(boosterConfig);
    if (UIButton* button = popup->OkButton.Get()) button->SetClickCallback([this] { Ok(); });
}

BoosterGuideState::BoosterGuideState(IScreenService& screenService) {
    // Fetched for its parts while the scene is composed: it stays down until its state shows it.
    if (GameplayScreen* screen = screenService.GetScreen<GameplayScreen>()) {
        screen->Deactivate();
        // Kept as references that Ok resolves again, because a button may be gone by then.
        _boosterButtons = screen->ButtonBoosters;
    }
}

// Play is handed back before the button is pressed, so the click comes after the request to enter
// GameplayState. The first live button of the stored type is used and the search ends there. When
// none matches, play has still resumed and only the error is logged.
void BoosterGuideState::Ok() {
    _globalStateMachine->Enter<GameplayState, bool>(false);
    for (const Engine::Ref<UIBoosterButton>& button : _boosterButtons) {
        if (UIBoosterButton* live = button.Get(); live && live->Type() == _type) {
            live->ManualClick();
            return;
        }
    }
    Engine::Log::Error("[BoosterGuideState] No button for {0}", BoosterTypeNames.Name(_type));
}

void BuyBoosterState::EnterHook(PayloadParam<BoosterType> type) {
    // Gives this opening its own number, which an advertisement callback compares with the one it
    // captured.
    ++_entryCount;
    _entry.Cancel();
    _entry = Engine::CancellationSource();
    _isOpen = true;
    _currentBoosterKey = type;
    const BoosterConfig* config = _rootBoosterConfig.Find(type);
    if (!config) Engine::Log::Error("[BuyBoosterState] No booster data for {0}: it cannot be bought", BoosterTypeNames.Name(type));
    _price = config ? config->price : 0;
    BuyBoosterPopup* popup = Screen();
    if (!popup) return;
    if (config) popup->Init(*config);
    SetInteractableCoinButtonByPrice();
    if (PresenterCountBooster* presenter = popup->PresenterCountBooster.Get()) presenter->SetKeyBooster(type);
    if (UIButton* button = popup->CoinButton.Get()) _coinClick = button->OnClick.Subscribe(this, &BuyBoosterState::BuyBooster);
    if (UIButton* button = popup->AdsButton.Get()) _adsClick = button->OnClick.Subscribe(this, &BuyBoosterState::GetBoosterByReward);
    if (UIButton* button = popup->CloseButton.Get())
        button->SetClickCallback([this] { _globalStateMachine->Enter<GameplayState, bool>(false); });
    SetInteractableAdsButton();
    _coroutineHandler.StartCoroutine(FollowAdReadiness(_entry.Token()));
}

// Leaves _isWaitingForAd alone on purpose: an advertisement still running must go on blocking a
// second one if the popup is reopened, until its callback clears the flag.
void BuyBoosterState::ExitHook() {
    _isOpen = false;
    _entry.Cancel();
    _coinClick.Disconnect();
    _adsClick.Disconnect();
}

void BuyBoosterState::SetInteractableCoinButtonByPrice() {
    // A balance equal to the price is enough: 50 coins against a price of 50 leaves 0 and enables
    // the button, 40 coins gives -10 and disables it.
    if (BuyBoosterPopup* popup = Screen())
        if (UIButton* button = popup->CoinButton.Get()) button->SetInteractable(_wallet.CurrentCount() - _price >= 0);
}

void BuyBoosterState::SetInteractableAdsButton() {
    if (BuyBoosterPopup* popup = Screen())
        if (UIButton* button = popup->AdsButton.Get()) button->SetInteractable(!_isWaitingForAd && _adsProvider.IsRewardedReady());
}

// Polls once a frame, since an advertisement can become ready or lapse while the popup is open.
// ExitHook cancels the token, which ends the loop.
Engine::Task<> BuyBoosterState::FollowAdReadiness(Engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        SetInteractableAdsButton();
        co_await Engine::NextFrame(token);
    }
}

void BuyBoosterState::BuyBooster() {
    if (_currentBoosterKey == BoosterType::None || _wallet.CurrentCount() - _price < 0) return;
    _analyticsService.AddBoosterByCoin(BoosterTypeNames.Name(_currentBoosterKey), EventId::purchase_booster_by_coin);
    // The coins go before AddBooster, which tests the balance again for the button. With 120 coins
    // and a price of 50, the first purchase leaves 70 and the button on, the second leaves 20 and
    // turns it off.
    _wallet.Spend(_price);
    AddBooster();
}

void BuyBoosterState::AddBooster() {
    SetInteractableCoinButtonByPrice();
    _storageBooster.Add(_currentBoosterKey, 1);
}

void BuyBoosterState::GetBoosterByReward() {
    // One advertisement at a time, and only one that can show: nothing ready calls nothing back.
    if (_isWaitingForAd || !_adsProvider.IsRewardedReady() || _currentBoosterKey == BoosterType::None) return;
    _isWaitingForAd = true;
    SetInteractableAdsButton();
    // Key and entry number are copied because the popup may be reopened for another booster before
    // the result arrives, which would overwrite both members.
    const BoosterType key = _currentBoosterKey;
    const int entry = _entryCount;
    _adsProvider.RunRewarded([this, key, entry](AdShowResult result) {
        // Cleared first, whatever the result, since SetInteractableAdsButton keeps the button off
        // while it is set.
        _isWaitingForAd = false;
        if (result != AdShowResult::Shown) {
            SetInteractableAdsButton();
            return;
        }
        // The reward is given for the captured key even if the popup has closed. Say the
        // advertisement began in entry 3 and the popup is now in entry 4: the booster is still
        // added, but the numbers differ and the open popup stays.
        _storageBooster.Add(key, 1);
        _analyticsService.AddBoosterByAds(BoosterTypeNames.Name(key), EventId::purchase_booster_by_ads);
        // Play resumes only from this same popup; the game may have moved on meanwhile.
        if (_isOpen && entry == _entryCount && _globalStateMachine->CurrentState() == static_cast<IExitableState*>(this)) {
            SetInteractableCoinButtonByPrice();
            _globalStateMachine->Enter<GameplayState, bool>(false);
        }
    });
}

}  // namespace Infrastructure
