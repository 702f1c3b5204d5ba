/*
 * Runs one visit to the daily reward popup: entering marks the cells and offers the open button on
 * a new day, opening moves the day's cell into the panel, and a claim or a watched advertisement
 * grants the reward. Both ways of claiming meet in AdvanceDay, which stores the progress and
 * starts the delayed close. The _open and _claiming flags decide which presses count, and _session
 * tells late routines and advertisement results whether their opening is still the current one.
 * ResetChanges undoes an opening and must run before the state reports completion.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/DailyRewardState.h"

#include "Engine/Core/Log.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tweens/NodeTweens.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/Rewards/RewardBase.h"
#include "Infrastructure/Saving/DailyStamp.h"
#include "Infrastructure/Saving/SaveService.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"

#include <algorithm>

namespace Infrastructure {

using Mechanics::RewardItemState;

void DailyRewardState::EnterHook() {
    _analyticsService.NewEvent(EventId::open_daily_reward);
    DailyRewardPopup* popup = Screen();
    if (!popup) return;
    _entered = true;

    _today = Today();
    // Entering only compares the stamp with today. AdvanceDay is what moves it, so a visit without
    // a claim leaves the day's reward on offer.
    const bool newDay = DailyStamp(PREFS_DAY_OF_YEAR).IsNewDay(_today);
    const int cells = static_cast<int>(popup->RewardItems.size());
    const int stored = SaveService::LoadInt(PREFS_DAY_INDEX, 0);
    // A stored index can lie outside the popup's cells: with 7 cells, 9 becomes 6 and -1 becomes
    // 0. No cells gives 0 without calling clamp, whose upper bound of -1 would be below its lower
    // one.
    _currentDay = cells > 0 ? std::clamp(stored, 0, cells - 1) : 0;
    if (_currentDay != stored)
        Engine::Log::Warning("[DailyRewardState] The stored day {0} is outside the {1} days; day {2} is offered", stored, cells,
                             _currentDay + 1);

    SetupRewardStates(_currentDay);
    if (popup->OpenButton) {
        // Removed before it is added, so entering again without an exit between does not leave two
        // handlers for one click.
        popup->OpenButton->OnClick.Remove(this, &DailyRewardState::HandleOpenClick);
        popup->OpenButton->OnClick.Add(this, &DailyRewardState::HandleOpenClick);
        popup->OpenButton->Node().SetActive(newDay);
    }
    if (popup->ComeBackText) popup->ComeBackText->Node().SetActive(!newDay);
    if (popup->CloseButton) popup->CloseButton->SetClickCallback([this] { Close(); });
}

void DailyRewardState::Close() {
    if (_claiming) return;  // a claim closes the popup by itself
    if (_open) ResetChanges();
    Complete();
}

// Listeners are told first, because one of them may switch the global state. Only if this state is
// still the current one afterwards does it go to the menu itself, which keeps it from overriding a
// listener's choice.
void DailyRewardState::Complete() {
    _onComplete.Raise();
    // Nobody queued this offer (or the queue is done with it): back to the menu.
    if (_globalStateMachine && _globalStateMachine->CurrentState() == this) _globalStateMachine->Enter<MainState>();
}

void DailyRewardState::ExitHook() {
    DailyRewardPopup* popup = Screen();
    // An exit does nothing unless an entry found its popup, since only then was there anything
    // wired up to undo.
    if (!popup || !_entered) return;
    _entered = false;
    if (popup->OpenButton) popup->OpenButton->OnClick.Remove(this, &DailyRewardState::HandleOpenClick);
    // Leaving with the panel up puts everything back, so the next visit starts clean.
    if (_open) ResetChanges();
}

// Cells before the index are claimed, the one at it is selected and later ones are closed: for
// index 2, cells 0 and 1 are claimed and cell 2 is on offer. If that cell's reference is empty,
// _selectedItem stays null and the open click does nothing.
void DailyRewardState::SetupRewardStates(int dayIndex) {
    _selectedItem = nullptr;
    DailyRewardPopup* popup = Screen();
    if (!popup) return;
    for (int i = 0; i < static_cast<int>(popup->RewardItems.size()); ++i) {
        Mechanics::RewardCell* cell = popup->RewardItems[static_cast<std::size_t>(i)].Get();
        if (!cell) continue;
        if (i < dayIndex) {
            cell->SetState(RewardItemState::Claimed);
        } else if (i == dayIndex) {
            cell->SetState(RewardItemState::Selected);
            _selectedItem = *cell;
        } else {
            cell->SetState(RewardItemState::Closed);
        }
    }
}

void DailyRewardState::HandleOpenClick() {
    DailyRewardPopup* popup = Screen();
    Mechanics::RewardCell* cell = _selectedItem.Get();
    if (!popup || !cell || !cell->Reward() || _open) return;
    _open = true;
    _claiming = false;
    // The new number marks this opening; the advertisement wait started below carries it and stops
    // once it no longer matches.
    const int session = ++_session;

    cell->SetState(RewardItemState::Revealed);
    Engine::SceneNode& node = cell->Node();
    // Parent, sibling index and anchored position are read before the move into the panel, since
    // ResetChanges needs the values from the original row.
    _cellParent = node.Parent();
    _cellSibling = node.SiblingIndex();
    _cellAnchored = Engine::RectOf(node).AnchoredPosition();
    if (popup->OpenPanelSlot) {
        node.SetParent(popup->OpenPanelSlot.Get(), true);
        // The opened day glides into the middle of the panel and grows a little.
        Engine::Tweens::Move(node, popup->OpenPanelSlot->Position(), 0.35f).SetEase(Engine::Ease::OutCubic).SetUpdate(true).SetLink(node);
        Engine::Tweens::Scale(node, 1.35f, 0.35f).SetEase(Engine::Ease::OutBack).SetUpdate(true).SetLink(node);
    }
    for (auto& object : popup->ObjectsToHideOnOpen)
        if (object) object->SetActive(false);
    if (Mechanics::RewardOpenPanel* panel = popup->OpenPanel.Get()) {
        // Multiply starts switched off; WaitUntilAdIsReady turns it on once an advertisement is
        // ready.
        panel->SetMultiplyButtonInteractable(false);
        panel->SetClaimButtonInteractable(true);
        panel->Show(
            *cell->Reward(), [this] { HandleClaimClick(); }, [this] { HandleMultiplyClick(); });
    }
    _adWait = popup->StartRoutine(WaitUntilAdIsReady(session));
}

// Looks once per frame and ends at the first ready advertisement or when the session has moved on.
// If a claim is already under way by then, the button stays off.
Engine::Task<> DailyRewardState::WaitUntilAdIsReady(int session) {
    while (session == _session) {
        if (_adsProvider.IsRewardedReady()) {
            DailyRewardPopup* popup = Screen();
            if (!_claiming && popup && popup->OpenPanel) popup->OpenPanel->SetMultiplyButtonInteractable(true);
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

void DailyRewardState::SetPanelButtons(bool interactable) {
    DailyRewardPopup* popup = Screen();
    if (!popup || !popup->OpenPanel) return;
    popup->OpenPanel->SetClaimButtonInteractable(interactable);
    popup->OpenPanel->SetMultiplyButtonInteractable(interactable && _adsProvider.IsRewardedReady());
}

void DailyRewardState::HandleClaimClick() {
    Mechanics::RewardCell* cell = _selectedItem.Get();
    // The first press wins: a second tap, or Multiply after Claim, finds the claim under way.
    if (!_open || _claiming || !cell || !cell->Reward()) return;
    _claiming = true;
    SetPanelButtons(false);
    cell->Reward()->ReceiveReward();
    AdvanceDay();
}

void DailyRewardState::HandleMultiplyClick() {
    Mechanics::RewardCell* cell = _selectedItem.Get();
    if (!_open || _claiming || !cell || !cell->Reward() || !_adsProvider.IsRewardedReady()) return;
    _claiming = true;
    SetPanelButtons(false);
    // The advertisement may end after this opening was closed, so the result is matched against
    // the session it was started in.
    const int session = _session;
    _adsProvider.RunRewarded([this, session](AdShowResult result) { HandleMultiplyDone(result, session); });
}

void DailyRewardState::HandleMultiplyDone(AdShowResult result, int session) {
    const bool current = session == _session && _open;
    if (result != AdShowResult::Shown) {
        // Nothing was watched, so nothing is granted; the day can still be claimed.
        Engine::Log::Info("[DailyRewardState] The advertisement was not shown; nothing multiplied");
        if (current) {
            _claiming = false;
            SetPanelButtons(true);
        }
        return;
    }
    Mechanics::RewardCell* cell = _selectedItem.Get();
    if (!cell || !cell->Reward()) return;
    if (!current) Engine::Log::Info("[DailyRewardState] The advertisement ended after the popup was left; the reward is still granted");
    // At least one grant: a multiplier of 3 gives the reward three times, and 0 or less still
    // gives it once.
    const int times = std::max(1, cell->Reward()->MultiplyValue());
    for (int i = 0; i < times; ++i) cell->Reward()->ReceiveReward();
    AdvanceDay();
}

void DailyRewardState::AdvanceDay() {
    DailyRewardPopup* popup = Screen();
    const int cells = popup ? static_cast<int>(popup->RewardItems.size()) : 7;
    // The index wraps after the last cell: with 7 cells, day index 6 is followed by (6 + 1) % 7 =
    // 0. Without a popup to count, 7 cells are assumed.
    SaveService::SaveInt(PREFS_DAY_INDEX, cells > 0 ? (_currentDay + 1) % cells : 0);
    DailyStamp(PREFS_DAY_OF_YEAR).TryBeginDay(Today());
    // If the popup was reset while the advertisement ran, _open is false: the progress above is
    // stored, but no close is scheduled.
    if (popup && _open && _claiming) _closing = popup->StartRoutine(CloseAfterClaim(_session));
}

Engine::Task<> DailyRewardState::CloseAfterClaim(int session) {
    // Real time: a paused game clock must not keep the popup up.
    co_await Engine::Delay(CloseDelaySeconds, Engine::TimeKind::Unscaled);
    // A reset during the delay has already put the popup back, so this older close must not
    // complete the offer again.
    if (session != _session) co_return;
    // Resetting first clears _open, so the exit that Complete may cause does not reset a second
    // time.
    ResetChanges();
    Complete();
}

void DailyRewardState::ResetChanges() {
    ++_session;  // stops the advertisement wait and a pending close
    DailyRewardPopup* popup = Screen();
    _open = false;
    _claiming = false;
    if (!popup) return;
    if (popup->OpenPanel) popup->OpenPanel->Hide();
    if (Mechanics::RewardCell* cell = _selectedItem.Get()) {
        Engine::SceneNode& node = cell->Node();
        // Running tweens are stopped before the cell is put back; otherwise they would go on
        // writing the panel position and scale over the restored values.
        Engine::Tweens::Manager().KillTarget(node);
        if (_cellParent) {
            // The parent comes first, because the sibling index and the anchored position are
            // relative to it.
            node.SetParent(_cellParent.Get(), false);
            node.SetSiblingIndex(_cellSibling);
        }
        node.SetLocalScale(glm::vec3(1.0f));
        Engine::RectOf(node).SetAnchoredPosition(_cellAnchored);
    }
    for (auto& object : popup->ObjectsToHideOnOpen)
        if (object) object->SetActive(true);
    if (popup->OpenButton) popup->OpenButton->Node().SetActive(false);
    if (popup->ComeBackText) popup->ComeBackText->Node().SetActive(!DailyStamp(PREFS_DAY_OF_YEAR).IsNewDay(_today));
}

}  // namespace Infrastructure
