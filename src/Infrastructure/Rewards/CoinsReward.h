/*
 * A reward that pays coins into a wallet it does not own; until Construct has supplied that
 * wallet, receiving it grants nothing.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Collectors/Wallet.h"
#include "Infrastructure/Rewards/RewardBase.h"

namespace Infrastructure {

class CoinsReward : public RewardBase {
public:
    void Construct(Wallet& wallet) { _wallet = &wallet; }
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    void ReceiveReward() override;

private:
    Wallet* _wallet = nullptr;
};

}  // namespace Infrastructure
