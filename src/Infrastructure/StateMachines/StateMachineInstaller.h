/*
 * Binds one of the two state machines in the container, chosen by the value given at construction,
 * so a scene with both machines needs two installers.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"

namespace Infrastructure {

enum class StateMachineType { Global = 0, Gameplay = 1 };

// One per machine in the main scene.
class StateMachineInstaller final : public IInstaller {
public:
    explicit StateMachineInstaller(StateMachineType type) : stateMachineType(type) {}
    void InstallBindings(Engine::Container& container) override {
        // There is no default case: a value outside the enum binds nothing and reports nothing.
        switch (stateMachineType) {
            case StateMachineType::Global: container.Bind<GlobalStateMachine>(); break;
            case StateMachineType::Gameplay: container.Bind<GameplayStateMachine>(); break;
        }
    }

    StateMachineType stateMachineType;
};

}  // namespace Infrastructure
