#pragma once
#include "Infrastructure/Limits/DailyLimitsSaver.h"
#include "Infrastructure/Limits/ILimitTracker.h"
#include "Infrastructure/Limits/LimitTypes.h"
#include "Infrastructure/Limits/UsageLimit.h"

#include <map>

namespace Infrastructure {

// Daily caps whose used counts persist: every entry starts from the stored count, and every use
// or give-back is written back at once.
class DailyLimitsService final : public ILimitTracker<DailyLimitType> {
public:
    explicit DailyLimitsService(DailyLimitsSaver& limitsSaver) : _limitsSaver(limitsSaver) {}

    void SetLimits(const std::map<DailyLimitType, int>& limits) override;
    void AccountUse(DailyLimitType type, int amount) override;
    void DecreaseUsed(DailyLimitType type, int amount) override;
    std::pair<int, int> GetAccount(DailyLimitType type) override;
    bool IsLimitReached(DailyLimitType type) override;

private:
    UsageLimit& Entry(DailyLimitType type);

    std::map<DailyLimitType, UsageLimit> _limits;
    DailyLimitsSaver& _limitsSaver;
};

}  // namespace Infrastructure
