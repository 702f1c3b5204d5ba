/*
 * Ties a reward to its cell view: setting a reward initialises the view and subscribes to the
 * reward's receipt event, which plays the claim animation. The effect controller is handed to the
 * view as it stands at that moment, so Construct has to run before SetReward.
 */
#include "Mechanics/DailyRewards/RewardCell.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Rewards/RewardBase.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsController.h"

namespace Mechanics {

void RewardCell::Construct(Engine::Container& container) {
    // The fly effects are optional: a scene without them still grants, it only shows nothing.
    _effectController = container.TryResolve<Infrastructure::FlyEffectsController>();
}

void RewardCell::SetReward(Infrastructure::RewardBase* newReward) {
    // The old subscription goes first, so setting the same reward again still leaves one handler
    // and one animation per receipt.
    if (_subscribed) _subscribed->OnReceived.Remove(this, &RewardCell::HandleReceived);
    _subscribed = nullptr;
    reward = newReward;
    if (!newReward) return;
    if (view) view->Init(*newReward, _effectController);
    newReward->OnReceived.Add(this, &RewardCell::HandleReceived);
    _subscribed = *newReward;
}

void RewardCell::HandleReceived() {
    if (view) view->PlayClaimAnimation();
}

void RewardCell::SetState(RewardItemState state) {
    _state = state;
    // The state is kept even without a view, so GetState stays right.
    if (!view) return;
    switch (state) {
        case RewardItemState::Closed: view->SetClosedView(); break;
        case RewardItemState::Selected: view->SetSelectedView(); break;
        case RewardItemState::Revealed: view->SetRevealedView(); break;
        case RewardItemState::Claimed: view->SetClaimedView(); break;
    }
}

void RewardCell::OnDestroy() {
    if (_subscribed) _subscribed->OnReceived.Remove(this, &RewardCell::HandleReceived);
    _subscribed = nullptr;
}

void RewardCell::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

}  // namespace Mechanics
