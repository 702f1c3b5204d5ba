/*
 * Registers the round-driven interstitial launcher in the container, under its own type and its
 * two lifecycle interfaces.
 */
#include "Infrastructure/Ads/InterstitialRoundLauncherInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Ads/AdsConfig.h"
#include "Infrastructure/Ads/IAdsProvider.h"
#include "Infrastructure/Ads/InterstitialAdRoundLauncher.h"
#include "Infrastructure/GameEndConditions/GameEndConditionsHandler.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"

namespace Infrastructure {

void InterstitialRoundLauncherInstaller::InstallBindings(Engine::Container& container) {
    // The launcher's four injected dependencies must be resolvable when the container builds it.
    container.Bind<InterstitialAdRoundLauncher, InterstitialAdRoundLauncher, Engine::IInitializable, Engine::IDisposable>();
}

}  // namespace Infrastructure
