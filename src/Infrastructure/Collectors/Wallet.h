#pragma once
#include "Infrastructure/Collectors/CollectorCurrency.h"

namespace Infrastructure {

// Coins in the wallet.
class Wallet final : public CollectorCurrency {
public:
    Infrastructure::SaveKey SaveKey() const override { return Infrastructure::SaveKey::CountCoin; }
};

}  // namespace Infrastructure
