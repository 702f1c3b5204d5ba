/*
 * Runs two things side by side on entry: a coroutine that clears the board, and the saving of the
 * victory, which does not wait for it. The results are written at once and again after the
 * clearing, since its payouts can raise the score. Only then does Continue open, both by its
 * button and by the flag.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/WinState.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/UI/UIButton.h"

#include <fmt/format.h>

#include <vector>

namespace Infrastructure {

void WinState::EnterHook() {
    // Stops a clearing coroutine from an earlier entry from opening Continue for this one.
    _entry.Cancel();
    _entry = Engine::CancellationSource();
    _isBoardCleared = false;
    // Continue opens once the clearing has paid out.
    if (UIButton* button = ContinueButton()) {
        button->SetClickCallback([this] { Continue(); });
        button->SetInteractable(false);
    }
    _coroutineHandler.StartCoroutine(ClearBoard(_entry.Token()));
    SaveLevelProgress();
    WriteResults();
}

UIButton* WinState::ContinueButton() {
    WinScreen* screen = Screen();
    return screen ? screen->ContinueButton.Get() : nullptr;
}

void WinState::ExitHook() { _entry.Cancel(); }

Engine::Task<> WinState::ClearBoard(Engine::CancellationToken token) {
    Engine::Task<> clearing = _gridDestroyer.DestroyEverything();
    co_await clearing;
    // Once the state has been left, the flag, the texts and the button stay untouched.
    if (token.IsCancellationRequested()) co_return;
    _isBoardCleared = true;
    WriteResults();
    if (UIButton* button = ContinueButton()) button->SetInteractable(true);
}

void WinState::SaveLevelProgress() {
    const LevelConfigPtr& level = _activeLevelTracker.CurrentLevel();
    // Without a level there is nothing to save against; the error is logged and the rest of the
    // entry goes on.
    if (!level) {
        Engine::Log::Error("[WinState] No active level: the victory is not saved");
        return;
    }
    // The metric's value is stored as text: round 12 becomes "12".
    const std::vector<LevelCompletionMetric> metrics{
        LevelCompletionMetric(std::string(LevelMetricKeys::Round), fmt::format("{0}", _turnsAccountant.CurrentRound()))};
    _levelsSaveSystem.SaveLevelProgress(level, metrics);
}

void WinState::WriteResults() {
    WinScreen* screen = Screen();
    if (!screen) return;
    if (Engine::Text* text = screen->ScoreValueText.Get()) text->SetText(fmt::format("{0}", _scoreAccountant.CurrentScore()));
    if (Engine::Text* text = screen->RoundValueText.Get()) text->SetText(fmt::format("{0}", _turnsAccountant.CurrentRound()));
}

void WinState::Continue() {
    // Continue is public, so a call that bypasses the disabled button is stopped here.
    if (!_isBoardCleared) return;
    _globalStateMachine->Enter<MainState>();
}

}  // namespace Infrastructure
