/*
 * Runs the choice offered after a defeat: each button starts a coroutine that either resumes play
 * or gives the level up. Begin lets one press through and locks both buttons, while the token from
 * _entry ties the coroutine to the current stay in this state. SurrenderAsync checks that token
 * after each wait; ContinueGameAsync passes it on to the resume routine.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/LoseState.h"

#include "Infrastructure/Ads/InterstitialAwaiter.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/ResumePlay.h"
#include "Infrastructure/UI/UIButton.h"

#include <fmt/format.h>

namespace Infrastructure {

void LoseState::EnterHook() {
    // The old source is cancelled before it is replaced, so a sequence left from an earlier entry
    // is told to stop and this entry's sequences get a token of their own.
    _entry.Cancel();
    _entry = Engine::CancellationSource();
    _isBusy = false;
    _isScreenHidden = false;
    LoseScreen* screen = Screen();
    if (!screen) return;
    if (Engine::Text* text = screen->ScoreValueText.Get()) text->SetText(fmt::format("{0}", _scoreAccountant.CurrentScore()));
    if (Engine::Text* text = screen->RoundValueText.Get()) text->SetText(fmt::format("{0}", _turnsAccountant.CurrentRound()));
    // Here by the defeat screen's Give up, attempts may be left: the message says which it was.
    if (Engine::Text* text = screen->MessageText.Get()) {
        const bool spent = _limitsService.Level().IsLimitReached(LevelLimitType::ReviveAttempts);
        text->SetText(std::string(spent ? LoseScreen::NoAttemptsMessage : LoseScreen::GaveUpMessage));
    }
    if (UIButton* button = screen->ReviveButton.Get()) {
        button->SetClickCallback([this] { ContinueGame(); });
        button->SetInteractable(true);
    }
    if (UIButton* button = screen->SurrenderButton.Get()) {
        button->SetClickCallback([this] { Surrender(); });
        button->SetInteractable(true);
    }
}

void LoseState::ExitHook() {
    _entry.Cancel();
    _isBusy = false;
}

// Gives true for the first press only. The flag is cleared by entering or leaving the state, not
// by the end of the coroutine.
bool LoseState::Begin() {
    if (_isBusy) return false;
    _isBusy = true;
    if (LoseScreen* screen = Screen()) {
        if (UIButton* button = screen->ReviveButton.Get()) button->SetInteractable(false);
        if (UIButton* button = screen->SurrenderButton.Get()) button->SetInteractable(false);
    }
    return true;
}

void LoseState::ContinueGame() {
    if (Begin()) _coroutineHandler.StartCoroutine(ContinueGameAsync(_entry.Token()));
}

void LoseState::Surrender() {
    if (Begin()) _coroutineHandler.StartCoroutine(SurrenderAsync(_entry.Token()));
}

Engine::Task<> LoseState::ContinueGameAsync(Engine::CancellationToken token) {
    if (LoseScreen* screen = Screen()) screen->Hide();
    _isScreenHidden = true;
    Engine::Task<> resume = ResumePlayWithoutEnemies(_gridDestroyer, _gameplayStateMachine, *_globalStateMachine, std::move(token));
    co_await resume;
}

Engine::Task<> LoseState::SurrenderAsync(Engine::CancellationToken token) {
    Engine::Task<> clearing = _gridDestroyer.DestroyEverything();
    co_await clearing;
    // Cancelled during the clearing: stopping here means no advertisement is shown and no heart is
    // spent.
    if (token.IsCancellationRequested()) co_return;
    if (_adsProvider.IsInterstitialReady()) {
        Engine::Task<AdShowResult> advertisement = InterstitialAwaiter::AwaitInterstitialAd(_adsProvider);
        (void)co_await advertisement;
        if (token.IsCancellationRequested()) co_return;
    }
    // Reached with or without an advertisement, whose result is ignored. Spending comes before the
    // transition, so the menu is entered after the heart has been taken.
    _heartsCollector.Spend(1);
    _globalStateMachine->Enter<MainState>();
}

}  // namespace Infrastructure
