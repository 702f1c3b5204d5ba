/*
 * Binds JsonService to IJsonService in the container, so that users of the interface need not name
 * the class.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/JsonServices/JsonService.h"

namespace Infrastructure {

class JsonServiceInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override { container.Bind<JsonService, IJsonService>(); }
};

}  // namespace Infrastructure
