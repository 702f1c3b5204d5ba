#pragma once
#include "Engine/Scene/Object.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Mechanics/Grid/FieldGenerator.h"

namespace Mechanics {

// Binds the scene's FieldGenerator and a new GridField.
class GridFieldInstaller final : public Infrastructure::IInstaller {
public:
    explicit GridFieldInstaller(FieldGenerator& fieldGenerator) : _fieldGenerator(fieldGenerator) {}
    void InstallBindings(Engine::Container& container) override;

private:
    Engine::Ref<FieldGenerator> _fieldGenerator;
};

}  // namespace Mechanics
