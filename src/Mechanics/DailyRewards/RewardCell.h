#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Mechanics/DailyRewards/RewardCellView.h"
#include "Mechanics/DailyRewards/RewardItemState.h"

namespace Infrastructure {
class FlyEffectsController;
class RewardBase;
}  // namespace Infrastructure

namespace Mechanics {

// One day of the daily reward: its reward and its look. Every receipt of the reward plays the
// cell's claim animation once.
class RewardCell : public Engine::Component {
public:
    // Set by the template.
    Engine::Ref<Infrastructure::RewardBase> reward;
    Engine::Ref<RewardCellView> view;

    void Construct(Engine::Container& container);
    void InjectDependencies(Engine::Container& container) override;

    Infrastructure::RewardBase* Reward() const { return reward.Get(); }
    RewardCellView* View() const { return view.Get(); }

    void SetReward(Infrastructure::RewardBase* newReward);
    void SetState(RewardItemState state);
    RewardItemState GetState() const { return _state; }

protected:
    void Awake() override { SetReward(reward.Get()); }
    void OnDestroy() override;

private:
    void HandleReceived();

    Infrastructure::FlyEffectsController* _effectController = nullptr;
    Engine::Ref<Infrastructure::RewardBase> _subscribed;
    RewardItemState _state = RewardItemState::Closed;
};

}  // namespace Mechanics
