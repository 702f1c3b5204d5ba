/*
 * Drives a booster button from click to cooldown and keeps its count in step with the stock. Init
 * prepares the button for a level and subscribes it to stock changes. ClickHook picks the outcome
 * of a click, and ExecuteBooster launches the effect and holds the button disabled for the
 * configured duration. Spending one raises OnUpdateKey, which brings UpdateCount back to redraw
 * the badge.
 */
#include "Infrastructure/Boosters/UIBoosterButton.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"
#include "Infrastructure/Boosters/BoosterTutorialStorage.h"
#include "Infrastructure/Boosters/IBoosterLauncher.h"
#include "Infrastructure/Boosters/StorageBooster.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/InLevelPopupStates.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"

#include <fmt/format.h>

namespace Infrastructure {

void BoosterButtonView::SetState(BoosterButtonState state) {
    // Everything is hidden before anything is shown, so a node listed under two states is not
    // switched off again after being switched on.
    for (auto& [entryState, node] : states)
        if (Engine::SceneNode* object = node.Get()) object->SetActive(false);
    for (auto& [entryState, node] : states) {
        if (entryState != state) continue;
        if (Engine::SceneNode* object = node.Get()) object->SetActive(true);
        // The first matching entry wins. An entry whose node is gone also ends here, without the
        // error below.
        return;
    }
    Engine::Log::Error("[BoosterButtonView] No object for state {0}", static_cast<int>(state));
}

void BoosterButtonView::SetCount(std::string value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void BoosterButtonView::SetCloseText(std::string value) {
    if (Engine::Text* t = closeText.Get()) t->SetText(std::move(value));
}

void UIBoosterButton::Construct(ISoundService& soundService, IHapticService& hapticService, Engine::Container& container) {
    UIButton::Construct(soundService, hapticService);
    // A screen built outside a level's composition (a preview) has no booster services; its
    // buttons then log and do nothing.
    _storageBooster = container.TryResolve<StorageBooster>();
    _analyticsService = container.TryResolve<IAnalyticsService>();
    _boosterLauncher = container.TryResolve<IBoosterLauncher>();
    _boosterTutorialStorage = container.TryResolve<BoosterTutorialStorage>();
    _stateMachine = container.TryResolve<GlobalStateMachine>();
    // Analytics and the turns accountant may stay null even in play: a click then goes unreported,
    // or uses the round given to Init.
    _turnsAccountant = container.TryResolve<TurnsAccountant>();
}

void UIBoosterButton::Init(int currentRound) {
    _currentRound = currentRound;
    SetEnabled(true);
    if (_storageBooster) {
        // Init can run again for another level on the same button; removing first keeps it to one
        // subscription.
        _storageBooster->OnUpdateKey.Remove(this, &UIBoosterButton::UpdateCount);
        _storageBooster->OnUpdateKey.Add(this, &UIBoosterButton::UpdateCount);
        _subscribed = true;
    }
    if (UIButton* add = addButton.Get()) {
        const BoosterType type = Type();
        GlobalStateMachine* stateMachine = _stateMachine;
        // The callback copies the pointer and the type rather than this, so it does not depend on
        // the button staying alive.
        add->SetClickCallback([stateMachine, type] {
            if (stateMachine) stateMachine->EnterNamed<BuyBoosterState>(type);
        });
    }
    SetInteractable(true);
    UpdateCount(Type());
}

void UIBoosterButton::UpdateCount(BoosterType key) {
    // The event is raised for every booster type, so updates for other types are dropped here.
    if (key != Type() || !_storageBooster) return;
    const int count = _storageBooster->Get(key);
    if (BoosterButtonView* v = view.Get()) {
        // A view without state objects shows just the number; calling SetState on it would log an
        // error at each update.
        v->SetCount(fmt::format("{0}", count));
        // The stock badge gives way to the add badge when none is left.
        if (!v->states.empty()) v->SetState(count > 0 ? BoosterButtonState::Open : BoosterButtonState::CountZero);
    }
}

void UIBoosterButton::OnDestroyHook() {
    // The event refers to this object, so a later save would call a destroyed button if the
    // handler stayed.
    if (_storageBooster && _subscribed) _storageBooster->OnUpdateKey.Remove(this, &UIBoosterButton::UpdateCount);
    _subscribed = false;
}

void UIBoosterButton::ClickHook() {
    if (!_storageBooster || !_boosterLauncher || !_boosterTutorialStorage || !_stateMachine) {
        Engine::Log::Error("[UIBoosterButton] Not injected: the click does nothing");
        return;
    }
    const BoosterType type = Type();
    const bool blocked = _boosterLauncher->CheckBlockBooster(type);
    // Stock is tested before the block, so an empty button opens the buy popup even while its
    // effect is running.
    if (!_storageBooster->HasCanSpend(type, 1)) {
        _stateMachine->EnterNamed<BuyBoosterState>(type);
        return;
    }
    if (blocked) return;
    // The first click with stock only shows the guide: it marks it as shown and returns without
    // launching or spending.
    if (_boosterTutorialStorage->CheckBySave(type)) {
        _stateMachine->EnterNamed<BoosterGuideState>(config);
        _boosterTutorialStorage->CompleteTutorial(type);
        return;
    }
    bool launched = false;
    // The flag is read as soon as StartRoutine returns, so ExecuteBooster has to set it before its
    // first co_await.
    StartRoutine(ExecuteBooster(launched));
    // Only a booster that started costs one.
    if (launched) _storageBooster->Spend(type, 1);
}

// launched refers to a local of ClickHook, which is gone once the routine resumes after the delay.
// Nothing past the co_await may touch it.
Engine::Task<> UIBoosterButton::ExecuteBooster(bool& launched) {
    SetInteractable(false);
    // The round being played, not the one the level was created in.
    const int round = _turnsAccountant ? _turnsAccountant->CurrentRound() : _currentRound;
    // Reported before the launch, so clicks whose launch is refused are counted too.
    if (_analyticsService)
        _analyticsService->BoosterClick(BoosterTypeNames.Name(Type()), static_cast<float>(round), EventId::click_on_booster);
    launched = _boosterLauncher->LaunchBooster(Type());
    if (!launched) {
        SetInteractable(true);
        co_return;
    }
    // The wait follows game time, so slowing or pausing the game lengthens it. It blocks clicks
    // separately from the booster's own IsBlock.
    co_await Engine::Delay(config.duration, Engine::TimeKind::Scaled);
    SetInteractable(true);
}

void UIBoosterButton::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

}  // namespace Infrastructure
