/*
 * Passes each call straight to SaveService and caches nothing, so after ClearAll has deleted the
 * keys, GetUsed falls back to 0 until the next SetUsed.
 */
#include "Infrastructure/Limits/DailyLimitsSaver.h"

#include "Infrastructure/Saving/SaveService.h"

namespace Infrastructure {

int DailyLimitsSaver::GetUsed(DailyLimitType type) const { return SaveService::LoadInt(SaveKeys::DailyLimitUsed(type), 0); }

void DailyLimitsSaver::SetUsed(DailyLimitType type, int used) { SaveService::SaveInt(SaveKeys::DailyLimitUsed(type), used); }

void DailyLimitsSaver::ClearAll() {
    for (const auto& entry : DailyLimitTypeNames().Entries()) SaveService::DeleteKey(SaveKeys::DailyLimitUsed(entry.Value));
}

}  // namespace Infrastructure
