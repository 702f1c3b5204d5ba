#pragma once

namespace Mechanics {

// A day cell of the daily reward.
enum class RewardItemState {
    Closed = 0,
    Selected = 1,
    Revealed = 2,
    Claimed = 3,
};

}  // namespace Mechanics
