/*
 * Binds the system clock under its interface, so users depend on ITimeProvider, and the timer
 * store under its own class.
 */
#include "Infrastructure/Times/TimeInstaller.h"

#include "Engine/Container/Container.h"
#include "Infrastructure/Times/ITimeProvider.h"
#include "Infrastructure/Times/RealTimeWrapper.h"

namespace Infrastructure {

void TimeInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<SystemTimeProvider, ITimeProvider>();
    container.Bind<RealTimeWrapper>();
}

}  // namespace Infrastructure
