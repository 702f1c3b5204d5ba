/*
 * Offers a way on after a defeat: a revive from stock, a revive for a watched advertisement, or
 * giving up. Both revives pass through BeginRevive, which blocks further presses, and end in
 * StartContinueGame, which hides the screen and resumes play. Each entry gets its own cancellation
 * source and number, so that resuming tasks, the readiness routine and late advertisement results
 * can be tied to the entry that started them.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/DefeatState.h"

#include "Engine/Core/Log.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LoseState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/ResumePlay.h"
#include "Infrastructure/UI/UIButton.h"

namespace Infrastructure {

bool DefeatState::HasAdRevive() { return _adsProvider.IsRewardedReady() && !_limitsService.Daily().IsLimitReached(RewardAdsDailyLimit); }

void DefeatState::EnterHook() {
    // Work still running from an earlier entry is cancelled before a fresh source replaces it. The
    // number does the same job for the advertisement callback, which holds no token.
    _entry.Cancel();
    _entry = Engine::CancellationSource();
    ++_entryNumber;
    _isReviving = false;
    _isScreenHidden = false;
    UpdateScreen();
    // Counted after UpdateScreen has drawn the attempts, so the screen shows them as they stood
    // before this defeat. The use is counted even when there is no screen.
    _limitsService.Level().AccountUse(LevelLimitType::ReviveAttempts, 1);
    DefeatScreen* screen = Screen();
    if (!screen) return;
    if (UIButton* button = screen->InventoryReviveButton.Get()) button->SetClickCallback([this] { UseInventoryRevive(); });
    if (UIButton* button = screen->AdReviveButton.Get()) button->SetClickCallback([this] { UseAdRevive(); });
    if (UIButton* button = screen->GiveUpButton.Get()) button->SetClickCallback([this] { GiveUp(); });
    // Stops a routine left from an earlier entry, so that two of them do not refresh the same
    // buttons.
    screen->StopRoutine(_readiness);
    _readiness = screen->StartRoutine(FollowAdReadiness(_entryNumber));
}

void DefeatState::ExitHook() {
    // The entry number changes only on the next entry. Until then, the cleared _isReviving below
    // is what makes a late advertisement result start no revive.
    _entry.Cancel();
    _isReviving = false;
    if (DefeatScreen* screen = Screen()) screen->StopRoutine(_readiness);
}

Engine::Task<> DefeatState::FollowAdReadiness(std::uint64_t entry) {
    bool wasReady = _adsProvider.IsRewardedReady();
    if (!wasReady) Engine::Log::Info("[DefeatState] No rewarded advertisement is ready yet");
    while (entry == _entryNumber) {
        co_await Engine::NextFrame();
        const bool ready = _adsProvider.IsRewardedReady();
        // A change during a revive is skipped without updating wasReady, so it is still noticed on
        // a later frame if the revive falls through and the difference remains.
        if (ready == wasReady || _isReviving) continue;
        wasReady = ready;
        if (ready)
            Engine::Log::Info("[DefeatState] A rewarded advertisement is ready");
        else
            Engine::Log::Info("[DefeatState] The rewarded advertisement is gone");
        RefreshButtons();
    }
}

void DefeatState::UpdateScreen() {
    DefeatScreen* screen = Screen();
    if (!screen) return;
    screen->UpdateReviveAttempts(_limitsService.Level().GetAccount(LevelLimitType::ReviveAttempts));
    RefreshButtons();
}

void DefeatState::RefreshButtons() {
    DefeatScreen* screen = Screen();
    if (!screen) return;
    const auto daily = _limitsService.Daily().GetAccount(RewardAdsDailyLimit);
    screen->UpdateButtonsStates(HasInventoryRevive(), daily, _adsProvider.IsRewardedReady());
}

void DefeatState::BeginRevive() {
    _isReviving = true;
    if (DefeatScreen* screen = Screen()) screen->SetReviveButtonsInteractable(false);
}

void DefeatState::UseInventoryRevive() {
    if (_isReviving || !HasInventoryRevive()) return;
    // The flag is set before anything is spent, so a second press returns at the check above and
    // costs no second revive.
    BeginRevive();
    _reviveCollector.Spend(1);
    StartContinueGame();
}

void DefeatState::UseAdRevive() {
    if (_isReviving || !HasAdRevive()) return;
    BeginRevive();
    _analyticsService.NewEvent(EventId::revive_via_ad);
    const std::uint64_t entry = _entryNumber;
    _adsProvider.RunRewarded(AdCompletion([this, entry](AdShowResult result) {
        if (result != AdShowResult::Shown) {
            // Nothing was watched: the buttons work again.
            // (The attempt pips stay as drawn on entry: this defeat is already counted.)
            if (entry == _entryNumber && _isReviving) {
                _isReviving = false;
                RefreshButtons();
            }
            return;
        }
        // A watched advertisement uses up one of the day's count even when the player has left the
        // screen and gets no revive for it.
        _limitsService.Daily().AccountUse(RewardAdsDailyLimit, 1);
        if (entry != _entryNumber || !_isReviving) {
            Engine::Log::Warning("[DefeatState] A rewarded advertisement ended after the defeat screen was left; no revive");
            return;
        }
        StartContinueGame();
    }));
}

void DefeatState::GiveUp() {
    // Giving up is refused while a revive runs, so an advertisement or a resume under way is not
    // crossed by a change to LoseState.
    if (_isReviving) return;
    _globalStateMachine->Enter<LoseState>();
}

// Started on the coroutine handler and not on the screen, because the task itself hides the screen
// as its first step.
void DefeatState::StartContinueGame() { _coroutineHandler.StartCoroutine(EnterToContinueGame(_entry.Token())); }

Engine::Task<> DefeatState::EnterToContinueGame(Engine::CancellationToken token) {
    if (DefeatScreen* screen = Screen()) screen->Hide();
    // Set before play resumes, since the resume can leave this state, and IsExitHideScreen must
    // already know that the screen is hidden.
    _isScreenHidden = true;
    Engine::Task<> resume = ResumePlayWithoutEnemies(_gridDestroyer, _gameplayStateMachine, *_globalStateMachine, std::move(token));
    co_await resume;
}

}  // namespace Infrastructure
