/*
 * Clears the stored daily counts once DailyStamp reports that a new day began.
 */
#include "Infrastructure/Limits/LimitsService.h"

#include "Infrastructure/Saving/DailyStamp.h"

namespace Infrastructure {

LimitsService::LimitsService() : _dailyLimits(_limitsSaver, [this] { return ResetDailyIfNewDay(); }) { ResetDailyIfNewDay(); }

bool LimitsService::ResetDailyIfNewDay() {
    if (!DailyStamp(LastResetKey).TryBeginDay()) return false;
    _limitsSaver.ClearAll();
    // True makes the daily tracker zero its in-memory counts too.
    return true;
}

}  // namespace Infrastructure
