/*
 * Builds the scene's container in Awake and takes it down in two steps: OnDestroy stops the
 * ticking and has the factory clear the container, and the destructor disposes it later.
 * Installers must be added before Awake, the one place that runs them.
 */
#include "Infrastructure/Injection/SingletonSceneContext.h"

#include "Engine/Scene/Prefab.h"
#include "Engine/Scene/Scene.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/Injection/ProjectContext.h"

namespace Infrastructure {
namespace {
SingletonSceneContext*& Slot() {
    static SingletonSceneContext* current = nullptr;
    return current;
}
}  // namespace

SingletonSceneContext::~SingletonSceneContext() {
    // Disposed only when the scene's memory goes, after every OnDestroy of the scene has run
    // (screens still unregister from their services then).
    if (_container) _container->Dispose();
    if (Slot() == this) Slot() = nullptr;
}

void SingletonSceneContext::AddInstaller(std::unique_ptr<IInstaller> installer) {
    // The raw pointer is taken before the move empties the argument; this list keeps the running
    // order for owned and unowned installers alike.
    _installers.push_back(installer.get());
    _owned.push_back(std::move(installer));
}

// The caller keeps ownership, so the installer must still be alive when Awake runs.
void SingletonSceneContext::AddInstaller(IInstaller& sceneInstaller) { _installers.push_back(&sceneInstaller); }

SingletonSceneContext* SingletonSceneContext::Instance() { return Slot(); }

void SingletonSceneContext::Awake() {
    auto* project = ProjectContext::Instance();
    // Without a project context the scene container has no parent.
    _container = std::make_unique<Engine::Container>(project ? &project->GetContainer() : nullptr);
    _container->BindInstance<SingletonSceneContext>(*this);
    for (auto* installer : _installers) installer->InstallBindings(*_container);
    // Injection comes after all installers, so components can use any of their bindings.
    for (auto& root : GetScene().Roots()) Engine::InjectTree(*root, *_container);
    _container->Start();
    _ticker.Attach(*_container);
    Slot() = this;
}

void SingletonSceneContext::OnDestroy() {
    _ticker.Detach();
    if (auto* factory = DIFactory::Instance(); factory && _container) factory->ClearSceneContainer(*_container);
    // The check leaves another context in place if that one has been published since.
    if (Slot() == this) Slot() = nullptr;
}

}  // namespace Infrastructure
