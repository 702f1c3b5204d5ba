/*
 * Fills a queue with the day's offer states and enters them one at a time through the global state
 * machine, then enters the state the caller named once the queue is empty.
 */
#include "Infrastructure/Daily/DailyOffersInvoker.h"

#include "Infrastructure/Saving/DailyStamp.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/DailyRewardState.h"
#include "Infrastructure/StateMachines/IOfferState.h"

namespace Infrastructure {

void DailyOffersInvoker::TryShowOffersAndReturnToState(std::type_index returnToState) {
    DailyStamp stamp(PREFS_KEY);
    // When the stamp does not begin a new day, no state is entered and the caller's current state
    // stays.
    if (!stamp.TryBeginDay(Engine::CalendarDate::Of(_timeProvider.Now()))) return;
    _returnToState = returnToState;
    EnqueueDailyOffers();
    ShowNext();
}

void DailyOffersInvoker::EnqueueDailyOffers() {
    _offerStates.clear();
    _offerStates.emplace_back(typeid(DailyRewardState));
}

void DailyOffersInvoker::ShowNext() {
    if (!_offerStates.empty()) {
        const std::type_index next = _offerStates.front();
        _offerStates.pop_front();
        _globalStateMachine.Enter(next);
        if (auto* offer = dynamic_cast<IOfferState*>(_globalStateMachine.GetState(next)))
        {
            // Removing first keeps a single subscription when the same state object is shown
            // again.
            offer->OnComplete().Remove(this, &DailyOffersInvoker::HandleOfferClosed);
            offer->OnComplete().Add(this, &DailyOffersInvoker::HandleOfferClosed);
        }
        return;
    }
    if (_returnToState) _globalStateMachine.Enter(*_returnToState);
}

}  // namespace Infrastructure
