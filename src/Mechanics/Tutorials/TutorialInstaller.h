#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Engine {
class Scene;
}

namespace Mechanics {

class TutorialController;

// The first-level tutorial: the scene's controller, bound as its single instance.
class TutorialInstaller final : public Infrastructure::IInstaller {
public:
    explicit TutorialInstaller(TutorialController& controller) : _controller(controller) {}
    void InstallBindings(Engine::Container& container) override;

    // The controller with the shipped steps, on a node of its own in the scene.
    static TutorialController& AddToScene(Engine::Scene& scene);

private:
    TutorialController& _controller;
};

}  // namespace Mechanics
