#include "Infrastructure/Limits/LimitsService.h"

#include "Engine/Core/Clock.h"
#include "Infrastructure/Saving/SaveService.h"

namespace Infrastructure {

LimitsService::LimitsService() : _dailyLimits(_limitsSaver) { ResetDailyIfNewDay(); }

void LimitsService::ResetDailyIfNewDay() {
    const int stored = SaveService::LoadInt(LastResetKey, -1);
    const int today = Engine::Clocks::Now().DayOfYear();
    if (stored == today) return;
    _limitsSaver.ClearAll();
    SaveService::SaveInt(LastResetKey, today);
}

}  // namespace Infrastructure
