/*
 * Clears stored daily counts at construction, before any daily entry has been created from them.
 */
#include "Infrastructure/Limits/LimitsService.h"

#include "Infrastructure/Saving/DailyStamp.h"

namespace Infrastructure {

LimitsService::LimitsService() : _dailyLimits(_limitsSaver) { ResetDailyIfNewDay(); }

void LimitsService::ResetDailyIfNewDay() {
    if (DailyStamp(LastResetKey).TryBeginDay()) _limitsSaver.ClearAll();
}

}  // namespace Infrastructure
