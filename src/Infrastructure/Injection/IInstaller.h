#pragma once

namespace Engine {
class Container;
}

namespace Infrastructure {

// One feature's bindings. Installers run in the order the scene lists them.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Engine::Container& container) = 0;
};

}  // namespace Infrastructure
