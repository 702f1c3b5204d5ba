#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Prefab.h"
#include "Infrastructure/Boosters/IBooster.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Infrastructure/Sounds/SoundId.h"
#include "Mechanics/UnitEffects/EffectType.h"

#include <glm/vec3.hpp>

#include <functional>

namespace Mechanics {
class Enemy;
}  // namespace Mechanics

namespace Infrastructure {

class FlyEffectsController;

// Every enemy takes 900 damage at once, each under a fireball from the pool.
class FirestormBooster final : public IBooster {
public:
    static constexpr int Damage = 900;
    static constexpr double StrikeDelaySeconds = 0.2;
    static constexpr float ShakeDuration = 0.5f;
    static constexpr float ShakeStrength = 0.2f;

    static constexpr std::string_view ProjectilePath = "Projectiles/Fireball";

    using Inject = Engine::Deps<InjectedPool, ISoundService>;
    // The fireball template registered under ProjectilePath.
    FirestormBooster(InjectedPool& pool, ISoundService& soundService);
    // projectilePrefab must carry an IProjectile; one without is refused here, and the booster
    // then never launches.
    FirestormBooster(Engine::Prefab projectilePrefab, InjectedPool& pool, ISoundService& soundService);

    BoosterType Type() const override { return BoosterType::Firestorm; }
    bool IsBlock() const override { return false; }
    bool CanLaunch() const override;
    Engine::Task<> Launch(Mechanics::GridField& gridField, Engine::CancellationToken token) override;

private:
    Engine::Task<> LaunchProjectile(Engine::Ref<Mechanics::Enemy> enemy);

    Engine::Prefab _projectilePrefab;
    InjectedPool& _pool;
    ISoundService& _soundService;
    bool _hasProjectile = false;
};

// Hangs the freeze on every enemy, one cell per frame; blocks its button meanwhile.
class FreezeBooster final : public IBooster {
public:
    using Inject = Engine::Deps<ISoundService>;
    explicit FreezeBooster(ISoundService& soundService) : _soundService(soundService) {}

    BoosterType Type() const override { return BoosterType::Freeze; }
    bool IsBlock() const override { return _isBlock; }
    Engine::Task<> Launch(Mechanics::GridField& gridField, Engine::CancellationToken token) override;

    // Raised as the sweep starts (the frost overlay shows).
    std::function<void()> OnShow;

private:
    ISoundService& _soundService;
    bool _isBlock = false;
};

// Hangs the double fire on every tower at once.
class DoubleFireBooster final : public IBooster {
public:
    using Inject = Engine::Deps<ISoundService>;
    explicit DoubleFireBooster(ISoundService& soundService) : _soundService(soundService) {}

    BoosterType Type() const override { return BoosterType::DoubleAttack; }
    bool IsBlock() const override { return _isBlock; }
    Engine::Task<> Launch(Mechanics::GridField& gridField, Engine::CancellationToken token) override;

private:
    ISoundService& _soundService;
    bool _isBlock = false;
};

// A power-up sprite flies from the button; after its flight the next tower's power doubles once.
class PowerUpBooster final : public IBooster {
public:
    using Inject = Engine::Deps<Engine::Container, Mechanics::NextTowerPowerModel>;
    // The flight is the fly effects' power-up sprite when they are bound.
    PowerUpBooster(Engine::Container& container, Mechanics::NextTowerPowerModel& nextTowerPower);

    BoosterType Type() const override { return BoosterType::PowerUp; }
    bool IsBlock() const override { return false; }
    Engine::Task<> Launch(Mechanics::GridField& gridField, Engine::CancellationToken token) override;

    // Where the flight starts: the power-up button's position (set by the launcher's Init).
    std::function<glm::vec3()> StartPoint;

private:
    FlyEffectsController* _flyEffects;
    Mechanics::NextTowerPowerModel& _nextTowerPower;
};

}  // namespace Infrastructure
