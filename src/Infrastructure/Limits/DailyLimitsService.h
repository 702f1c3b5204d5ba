#pragma once
#include "Infrastructure/Limits/DailyLimitsSaver.h"
#include "Infrastructure/Limits/ILimitTracker.h"
#include "Infrastructure/Limits/LimitTypes.h"
#include "Infrastructure/Limits/UsageLimit.h"

#include <functional>
#include <map>
#include <utility>

namespace Infrastructure {

// Daily caps whose used counts persist: every entry starts from the stored count, and every use
// or give-back is written back at once. Every operation first asks `beginDay` whether a new local
// day began (it then clears the stored counts), so a game left running over midnight counts the
// new day's uses against the new day.
class DailyLimitsService final : public ILimitTracker<DailyLimitType> {
public:
    explicit DailyLimitsService(DailyLimitsSaver& limitsSaver, std::function<bool()> beginDay = {})
        : _limitsSaver(limitsSaver), _beginDay(std::move(beginDay)) {}

    void SetLimits(const std::map<DailyLimitType, int>& limits) override;
    void AccountUse(DailyLimitType type, int amount) override;
    void DecreaseUsed(DailyLimitType type, int amount) override;
    std::pair<int, int> GetAccount(DailyLimitType type) override;
    bool IsLimitReached(DailyLimitType type) override;

private:
    UsageLimit& Entry(DailyLimitType type);
    void CatchUpWithTheDay();

    std::map<DailyLimitType, UsageLimit> _limits;
    DailyLimitsSaver& _limitsSaver;
    std::function<bool()> _beginDay;
};

}  // namespace Infrastructure
