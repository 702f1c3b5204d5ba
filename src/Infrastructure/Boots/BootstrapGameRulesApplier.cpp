/*
 * Sets the daily limits from the game rules, with one cap per type.
 */
#include "Infrastructure/Boots/BootstrapGameRulesApplier.h"

namespace Infrastructure {

void BootstrapGameRulesApplier::Apply() { _limitsService.Daily().SetLimits(_config.GetDailyLimits()); }

}  // namespace Infrastructure
