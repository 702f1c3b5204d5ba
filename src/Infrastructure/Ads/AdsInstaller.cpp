#include "Infrastructure/Ads/AdsInstaller.h"

namespace Infrastructure {

void AdsInstaller::InstallBindings(Engine::Container& container) { container.Bind<DisabledAdsProvider, IAdsProvider>(); }

}  // namespace Infrastructure
