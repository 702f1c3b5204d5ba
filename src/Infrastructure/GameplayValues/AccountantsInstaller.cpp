/*
 * Binds the turn, score and coin counters. The score counter depends on the turn counter bound
 * here, while the total score and the wallet they pay into must be bound elsewhere.
 */
#include "Infrastructure/GameplayValues/AccountantsInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Collectors/TotalScore.h"
#include "Infrastructure/Collectors/Wallet.h"
#include "Infrastructure/GameplayValues/CoinsAccountant.h"
#include "Infrastructure/GameplayValues/ScoreAccountant.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"

namespace Infrastructure {

void AccountantsInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<TurnsAccountant>();
    container.Bind<ScoreAccountant>();
    container.Bind<CoinsAccountant>();
}

}  // namespace Infrastructure
