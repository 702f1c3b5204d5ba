#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Component.h"
#include "Infrastructure/Injection/ContainerTicker.h"
#include "Infrastructure/Injection/IInstaller.h"

#include <memory>
#include <vector>

namespace Infrastructure {

// The main scene's injection context. When it wakes it builds the scene container (parent: the
// project container), runs its installers in order, injects every component of the scene, starts
// the container, and only then publishes itself as Instance. Put it on the scene's first root so it
// wakes before everything it injects.
class SingletonSceneContext final : public Engine::Component {
public:
    ~SingletonSceneContext() override;

    // Installers the context owns (plain ones) and ones that are scene components (not owned).
    void AddInstaller(std::unique_ptr<IInstaller> installer);
    void AddInstaller(IInstaller& sceneInstaller);

    Engine::Container& GetContainer() { return *_container; }
    bool IsInstalled() const { return _container != nullptr; }

    static SingletonSceneContext* Instance();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<IInstaller>> _owned;
    std::vector<IInstaller*> _installers;
    std::unique_ptr<Engine::Container> _container;
    ContainerTicker _ticker;
};

}  // namespace Infrastructure
