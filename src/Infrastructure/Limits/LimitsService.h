#pragma once
#include "Infrastructure/Limits/DailyLimitsSaver.h"
#include "Infrastructure/Limits/DailyLimitsService.h"
#include "Infrastructure/Limits/ILimitTracker.h"
#include "Infrastructure/Limits/LevelLimitsService.h"
#include "Infrastructure/Saving/SaveKey.h"

#include <map>

namespace Infrastructure {

// Holds the per-level and the daily tracker. Constructing it clears the daily used counts when
// today is a later local date than the one of the last clearing (stored under LastResetKey by
// DailyStamp); a day boundary passed while running clears nothing until the next start.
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
    void ResetDailyIfNewDay();

    // Declaration order is construction order: level tracker, saver, daily tracker over the saver.
    LevelLimitsService _levelLimits;
    DailyLimitsSaver _limitsSaver;
    DailyLimitsService _dailyLimits;
};

}  // namespace Infrastructure
