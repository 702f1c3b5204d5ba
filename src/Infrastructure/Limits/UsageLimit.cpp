#include "Infrastructure/Limits/UsageLimit.h"

#include <algorithm>
#include <cstdint>

namespace Infrastructure {

// Sums in 64 bits: the results are bounded by the cap and 0, so they always fit back.
void UsageLimit::AccountUse(int amount) {
    if (_limit == Unlimited) return;
    _used = static_cast<int>(std::min<std::int64_t>(std::int64_t{_used} + amount, _limit));
}

void UsageLimit::DecreaseUsed(int amount) {
    if (_limit == Unlimited) return;
    _used = static_cast<int>(std::max<std::int64_t>(std::int64_t{_used} - amount, 0));
}

}  // namespace Infrastructure
