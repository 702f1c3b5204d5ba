#pragma once
#include "Engine/Scene/Component.h"

namespace Infrastructure {
class FlyEffectsController;
class RewardBase;
}  // namespace Infrastructure

namespace Mechanics {

// How a day cell looks in each of its states.
class RewardCellView : public Engine::Component {
public:
    virtual void Init(Infrastructure::RewardBase& reward, Infrastructure::FlyEffectsController* effectController) = 0;
    virtual void SetClosedView() = 0;
    virtual void SetSelectedView() = 0;
    virtual void SetRevealedView() = 0;
    virtual void SetClaimedView() = 0;
    virtual void PlayClaimAnimation() = 0;
};

}  // namespace Mechanics
