#pragma once
#include "Infrastructure/Collectors/BasePresenterCollectorCurrency.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Collectors/ReviveCollector.h"
#include "Infrastructure/Collectors/Wallet.h"

namespace Infrastructure {

// On-screen counters of the counters that have one (the total score has none).
class PresenterHearts final : public BasePresenterCollectorCurrency<HeartsCollector> {};
class PresenterRevive final : public BasePresenterCollectorCurrency<ReviveCollector> {};
class PresenterWallet final : public BasePresenterCollectorCurrency<Wallet> {};

}  // namespace Infrastructure
