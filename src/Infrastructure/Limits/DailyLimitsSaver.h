#pragma once
#include "Infrastructure/Limits/LimitTypes.h"

#include <string>
#include <string_view>

namespace Infrastructure {

// The daily used counts in the preference store, one integer per type under SaveKeys::DailyLimitUsed.
// Nothing here flushes.
class DailyLimitsSaver {
public:
    // 0 when absent.
    int GetUsed(DailyLimitType type) const;
    void SetUsed(DailyLimitType type, int used);
    // Deletes the key of every type, in member order.
    void ClearAll();
};

}  // namespace Infrastructure
