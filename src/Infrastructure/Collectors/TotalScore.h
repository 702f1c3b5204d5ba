#pragma once
#include "Infrastructure/Collectors/CollectorCurrency.h"

namespace Infrastructure {

// The score summed over all levels.
class TotalScore final : public CollectorCurrency {
public:
    Infrastructure::SaveKey SaveKey() const override { return Infrastructure::SaveKey::TotalScore; }
};

}  // namespace Infrastructure
