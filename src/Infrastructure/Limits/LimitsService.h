#pragma once
#include "Infrastructure/Limits/DailyLimitsSaver.h"
#include "Infrastructure/Limits/DailyLimitsService.h"
#include "Infrastructure/Limits/ILimitTracker.h"
#include "Infrastructure/Limits/LevelLimitsService.h"
#include "Infrastructure/Saving/SaveKey.h"

#include <map>

namespace Infrastructure {

// Holds the per-level and the daily tracker. Constructing it, and any later look at a daily
// limit, clears the daily used counts when today is a later local date than the one of the last
// clearing (stored under LastResetKey by DailyStamp), so midnight passed while running starts
// the new day's counts at once.
class LimitsService {
public:
    static constexpr SaveKey LastResetKey = SaveKey::DailyLimitLastReset;

    LimitsService();
    LimitsService(const LimitsService&) = delete;
    LimitsService& operator=(const LimitsService&) = delete;

    ILimitTracker<LevelLimitType>& Level() { return _levelLimits; }
    ILimitTracker<DailyLimitType>& Daily() { return _dailyLimits; }

    void SetDailyLimits(const std::map<DailyLimitType, int>& limits) { _dailyLimits.SetLimits(limits); }

private:
    bool ResetDailyIfNewDay();

    // Declaration order is construction order: level tracker, saver, daily tracker over the saver.
    LevelLimitsService _levelLimits;
    DailyLimitsSaver _limitsSaver;
    DailyLimitsService _dailyLimits;
};

}  // namespace Infrastructure
