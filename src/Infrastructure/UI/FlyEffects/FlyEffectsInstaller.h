#pragma once
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsController.h"

namespace Infrastructure {

// The effects on the canvas, and the controller that plays them by kind.
class FlyEffectsInstaller final : public IInstaller {
public:
    explicit FlyEffectsInstaller(FlyEffectList flyEffects) : _flyEffects(std::move(flyEffects)) {}
    void InstallBindings(Engine::Container& container) override;

private:
    FlyEffectList _flyEffects;
};

}  // namespace Infrastructure
