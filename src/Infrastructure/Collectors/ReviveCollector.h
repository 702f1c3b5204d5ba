/*
 * Stores a counter under its own key and keeps the inherited lack of a limit.
 */
#pragma once
#include "Infrastructure/Collectors/CollectorCurrency.h"

namespace Infrastructure {

// Revives in stock.
class ReviveCollector final : public CollectorCurrency {
public:
    Infrastructure::SaveKey SaveKey() const override { return Infrastructure::SaveKey::CountRevive; }
};

}  // namespace Infrastructure
