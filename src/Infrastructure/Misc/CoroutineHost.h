#pragma once
#include "Engine/Scene/Component.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"

namespace Infrastructure {

// The main scene's routine runner. As an installer it binds itself, the ready component, to
// ICoroutineHandler, so add it to the scene context's installers.
class CoroutineHost final : public Engine::Component, public IInstaller, public ICoroutineHandler {
public:
    void InstallBindings(Engine::Container& container) override;

    CoroutineHandle StartCoroutine(Engine::Task<> routine) override;
    void StopCoroutine(const Engine::Task<>& routine) override;
    void StopCoroutine(const CoroutineHandle& handle) override;
};

}  // namespace Infrastructure
