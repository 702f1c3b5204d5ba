#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Saving/SaveKey.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/Times/ITimeProvider.h"

#include <deque>
#include <optional>
#include <typeindex>

namespace Infrastructure {

class IOfferState;

// The offers shown once a local day when the main menu is entered: today only the daily reward.
class DailyOffersInvoker {
public:
    static constexpr SaveKey PREFS_KEY = SaveKey::DailyOffersLastShownDay;

    using Inject = Engine::Deps<GlobalStateMachine, ITimeProvider>;
    DailyOffersInvoker(GlobalStateMachine& globalStateMachine, const ITimeProvider& timeProvider)
        : _globalStateMachine(globalStateMachine), _timeProvider(timeProvider) {}

    // On the first call of a local day: stores the day first (a restart during the offer does not
    // show it again), then shows the offers one after another and returns to the given state.
    void TryShowOffersAndReturnToState(std::type_index returnToState);
    void EnqueueDailyOffers();
    void ShowNext();
    // The offer on screen is done: the next one, or the return state once the queue is empty.
    void HandleOfferClosed();

private:
    GlobalStateMachine& _globalStateMachine;
    const ITimeProvider& _timeProvider;
    std::deque<std::type_index> _offerStates;
    std::optional<std::type_index> _returnToState;
    IOfferState* _showing = nullptr;
};

}  // namespace Infrastructure
