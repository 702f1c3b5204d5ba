/*
 * Counts capped actions within one level, forwarding each call to the counter that Entry finds or
 * creates. Even the queries can therefore add an entry, which is why they are not const. Calling
 * SetLimits again discards the counts, so it also serves as the reset between levels.
 */
#pragma once
#include "Infrastructure/Limits/ILimitTracker.h"
#include "Infrastructure/Limits/LimitTypes.h"
#include "Infrastructure/Limits/UsageLimit.h"

#include <map>

namespace Infrastructure {

// Per-level caps, in memory only; SetLimits starts every entry from 0 uses.
class LevelLimitsService final : public ILimitTracker<LevelLimitType> {
public:
    void SetLimits(const std::map<LevelLimitType, int>& limits) override;
    void AccountUse(LevelLimitType type, int amount) override { Entry(type).AccountUse(amount); }
    void DecreaseUsed(LevelLimitType type, int amount) override { Entry(type).DecreaseUsed(amount); }
    std::pair<int, int> GetAccount(LevelLimitType type) override { return Entry(type).GetAccount(); }
    bool IsLimitReached(LevelLimitType type) override { return Entry(type).IsLimitReached(); }

private:
    UsageLimit& Entry(LevelLimitType type);

    std::map<LevelLimitType, UsageLimit> _limits;
};

}  // namespace Infrastructure
