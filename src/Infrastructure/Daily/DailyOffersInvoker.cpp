/*
 * Runs a queue of offer states on the global state machine, at most once per stored day. Each
 * offer's completion event pulls the next state, and an empty queue leads back to the remembered
 * state. That state is stored before the first ShowNext, because an offer may complete during its
 * own entry and run the chain to its end.
 */
#include "Infrastructure/Daily/DailyOffersInvoker.h"

#include "Infrastructure/Saving/DailyStamp.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/DailyRewardState.h"
#include "Infrastructure/StateMachines/IOfferState.h"

namespace Infrastructure {

void DailyOffersInvoker::TryShowOffersAndReturnToState(std::type_index returnToState) {
    DailyStamp stamp(PREFS_KEY);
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
        // Listen before entering: an offer may be done at once.
        auto* offer = dynamic_cast<IOfferState*>(_globalStateMachine.GetState(next));
        if (offer) {
            // Removing first keeps a single subscription, so one completion cannot advance the
            // queue twice.
            offer->OnComplete().Remove(this, &DailyOffersInvoker::HandleOfferClosed);
            offer->OnComplete().Add(this, &DailyOffersInvoker::HandleOfferClosed);
            _showing = offer;
        }
        _globalStateMachine.Enter(next);
        return;
    }
    if (_returnToState) {
        const std::type_index back = *_returnToState;
        // Cleared before entering, so another ShowNext on an empty queue does not go back a second
        // time.
        _returnToState.reset();
        _globalStateMachine.Enter(back);
    }
}

void DailyOffersInvoker::HandleOfferClosed() {
    // One closing per showing: the same popup opened later from the menu is not part of the queue.
    if (_showing) _showing->OnComplete().Remove(this, &DailyOffersInvoker::HandleOfferClosed);
    _showing = nullptr;
    ShowNext();
}

}  // namespace Infrastructure
