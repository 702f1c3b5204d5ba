/*
 * Keeps counts in memory and mirrors each change to the saver. Operations reach the map through
 * Entry or SetLimits, and both check for a new day first.
 */
#include "Infrastructure/Limits/DailyLimitsService.h"

namespace Infrastructure {

void DailyLimitsService::CatchUpWithTheDay() {
    if (!_beginDay || !_beginDay()) return;
    // The stored counts are cleared by the callback; without zeroing these copies too, the next
    // write-back would store the old day's uses again.
    for (auto& [type, entry] : _limits) entry.SetUsed(0);
}

UsageLimit& DailyLimitsService::Entry(DailyLimitType type) {
    CatchUpWithTheDay();
    auto it = _limits.find(type);
    if (it == _limits.end()) it = _limits.emplace(type, UsageLimit(UsageLimit::Unlimited, _limitsSaver.GetUsed(type))).first;
    return it->second;
}

// Used counts are read back from the saver, so replacing the caps during a day keeps the uses
// already made.
void DailyLimitsService::SetLimits(const std::map<DailyLimitType, int>& limits) {
    CatchUpWithTheDay();
    _limits.clear();
    for (const auto& [type, limit] : limits) _limits.emplace(type, UsageLimit(limit, _limitsSaver.GetUsed(type)));
}

void DailyLimitsService::AccountUse(DailyLimitType type, int amount) {
    UsageLimit& entry = Entry(type);
    entry.AccountUse(amount);
    _limitsSaver.SetUsed(type, entry.Used());
}

void DailyLimitsService::DecreaseUsed(DailyLimitType type, int amount) {
    UsageLimit& entry = Entry(type);
    entry.DecreaseUsed(amount);
    _limitsSaver.SetUsed(type, entry.Used());
}

std::pair<int, int> DailyLimitsService::GetAccount(DailyLimitType type) { return Entry(type).GetAccount(); }

bool DailyLimitsService::IsLimitReached(DailyLimitType type) { return Entry(type).IsLimitReached(); }

}  // namespace Infrastructure
