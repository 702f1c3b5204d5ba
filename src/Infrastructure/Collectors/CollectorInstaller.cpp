/*
 * Binds each counter under its own concrete class, not under the shared base, so users ask the
 * container for the exact counter, and a new one needs its own line here.
 */
#include "Infrastructure/Collectors/CollectorInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Collectors/ReviveCollector.h"
#include "Infrastructure/Collectors/TotalScore.h"
#include "Infrastructure/Collectors/Wallet.h"

namespace Infrastructure {

void CollectorInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<Wallet>();
    container.Bind<ReviveCollector>();
    container.Bind<HeartsCollector>();
    container.Bind<TotalScore>();
}

}  // namespace Infrastructure
