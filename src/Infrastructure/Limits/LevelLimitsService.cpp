/*
 * Creates the per-level counters, either in bulk from a level's caps or singly on first touch.
 * Types left out of the caps become unlimited when asked about.
 */
#include "Infrastructure/Limits/LevelLimitsService.h"

namespace Infrastructure {

UsageLimit& LevelLimitsService::Entry(LevelLimitType type) {
    auto it = _limits.find(type);
    if (it == _limits.end()) it = _limits.emplace(type, UsageLimit(UsageLimit::Unlimited, 0)).first;
    return it->second;
}

void LevelLimitsService::SetLimits(const std::map<LevelLimitType, int>& limits) {
    _limits.clear();
    for (const auto& [type, limit] : limits) _limits.emplace(type, UsageLimit(limit, 0));
}

}  // namespace Infrastructure
