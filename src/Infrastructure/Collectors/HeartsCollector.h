/*
 * Caps a saved counter at five, so adding 3 to 4 hearts adds only 1 and its presenter shows "5 /
 * 5".
 */
#pragma once
#include "Infrastructure/Collectors/CollectorCurrency.h"

namespace Infrastructure {

// Hearts (lives), at most MaxHearts.
class HeartsCollector final : public CollectorCurrency {
public:
    static constexpr int MaxHearts = 5;

    Infrastructure::SaveKey SaveKey() const override { return Infrastructure::SaveKey::CountHearts; }
    int Limit() const override { return MaxHearts; }
};

}  // namespace Infrastructure
