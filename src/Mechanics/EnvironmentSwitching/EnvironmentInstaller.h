/*
 * Keeps a pointer to an existing background switcher and registers that same object with the
 * container when bindings are installed.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Mechanics/EnvironmentSwitching/EnvironmentSwitcher.h"

namespace Mechanics {

// Binds the scene's background switcher as the ready instance.
class EnvironmentInstaller final : public Infrastructure::IInstaller {
public:
    explicit EnvironmentInstaller(EnvironmentSwitcher& switcher) : environmentSwitcher(&switcher) {}
    void InstallBindings(Engine::Container& container) override { container.BindInstance<EnvironmentSwitcher>(*environmentSwitcher); }

    // Not owned; the switcher has to exist still when InstallBindings dereferences it.
    EnvironmentSwitcher* environmentSwitcher;
};

}  // namespace Mechanics
