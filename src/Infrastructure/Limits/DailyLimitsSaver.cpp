/*
 * Maps each daily limit type to its own stored integer, for example
 * DailyLimitUsed_RewardedHeartAd. The key contains the type's table name, so changing that name
 * would leave the earlier count unread.
 */
#include "Infrastructure/Limits/DailyLimitsSaver.h"

#include "Infrastructure/Saving/SaveService.h"

namespace Infrastructure {

std::string DailyLimitsSaver::KeyOf(DailyLimitType type) {
    std::string key(Prefix);
    key += DailyLimitTypeNames().Name(type);
    return key;
}

int DailyLimitsSaver::GetUsed(DailyLimitType type) const { return SaveService::LoadInt(KeyOf(type), 0); }

void DailyLimitsSaver::SetUsed(DailyLimitType type, int used) { SaveService::SaveInt(KeyOf(type), used); }

void DailyLimitsSaver::ClearAll() {
    for (const auto& entry : DailyLimitTypeNames().Entries()) SaveService::DeleteKey(KeyOf(entry.Value));
}

}  // namespace Infrastructure
