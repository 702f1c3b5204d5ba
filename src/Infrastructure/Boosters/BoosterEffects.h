#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Prefab.h"
#include "Infrastructure/Boosters/BoosterBase.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Infrastructure/PowerUps/PowerUpMediator.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Infrastructure/Sounds/SoundId.h"
#include "Mechanics/UnitEffects/EffectType.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Mechanics {
class Enemy;
}  // namespace Mechanics

namespace Infrastructure {

class CameraController;

// Every enemy takes 900 damage at once, each under a fireball from the pool.
class FirestormBooster final : public BoosterBase {
public:
    static constexpr int Damage = 900;
    static constexpr double StrikeDelaySeconds = 0.2;
    static constexpr float ShakeDuration = 0.5f;
    static constexpr float ShakeStrength = 0.2f;

    static constexpr std::string_view ProjectilePath = "Projectiles/Fireball";

    using Inject = Engine::Deps<InjectedPool, CameraController, ISoundService>;
    // The fireball template registered under ProjectilePath.
    FirestormBooster(InjectedPool& pool, CameraController& cameraController, ISoundService& soundService);
    // projectilePrefab must carry an IProjectile; one without is refused here, and the booster
    // then never launches.
    FirestormBooster(Engine::Prefab projectilePrefab, InjectedPool& pool, CameraController& cameraController, ISoundService& soundService);

    SoundId SoundOnActivated = SoundId::FirestormActivation;

    bool CanLaunch() const override;
    Engine::Task<> Launch(Mechanics::GridField& gridField, Engine::CancellationToken token) override;

private:
    Engine::Task<> LaunchProjectile(Engine::Ref<Mechanics::Enemy> enemy);

    Engine::Prefab _projectilePrefab;
    InjectedPool& _pool;
    CameraController& _cameraController;
    ISoundService& _soundService;
    bool _hasProjectile = false;
};

// Hangs the freeze on every enemy, one cell per frame; blocks its button meanwhile. Frost covers the
// board from the start of the sweep while any enemy stays frozen, until the level's run ends.
class FreezeBooster final : public BoosterBase {
public:
    using Inject = Engine::Deps<ISoundService, IScreenService>;
    FreezeBooster(ISoundService& soundService, IScreenService& screenService)
        : BoosterBase(BoosterType::Freeze), _soundService(soundService), _screenService(screenService) {}

    SoundId SoundOnActivated = SoundId::FreezeActivation;

    Engine::Task<> Launch(Mechanics::GridField& gridField, Engine::CancellationToken token) override;

    // Whether an enemy on the board carries a running freeze.
    static bool AnyEnemyFrozen(const Mechanics::GridField& gridField);

private:
    void OnShow(const Mechanics::GridField& gridField, Engine::CancellationToken token);

    ISoundService& _soundService;
    IScreenService& _screenService;
};

// Hangs the double fire on every tower at once.
class DoubleFireBooster final : public BoosterBase {
public:
    using Inject = Engine::Deps<ISoundService>;
    explicit DoubleFireBooster(ISoundService& soundService) : BoosterBase(BoosterType::DoubleAttack), _soundService(soundService) {}

    SoundId SoundOnActivated = SoundId::Firebuff;

    Engine::Task<> Launch(Mechanics::GridField& gridField, Engine::CancellationToken token) override;

private:
    ISoundService& _soundService;
};

// A power-up from the power-up button, through the power-up mediator: after the sprite's flight the
// next tower's power doubles once.
class PowerUpBooster final : public BoosterBase {
public:
    using Inject = Engine::Deps<PowerUpMediator, IScreenService>;
    PowerUpBooster(PowerUpMediator& mediator, IScreenService& screenService)
        : BoosterBase(BoosterType::PowerUp), _mediator(mediator), _screenService(screenService) {}

    Engine::Task<> Launch(Mechanics::GridField& gridField, Engine::CancellationToken token) override;

private:
    // The power-up button's screen point; none (the flight's default) without the gameplay screen.
    std::optional<glm::vec3> ButtonPoint();

    PowerUpMediator& _mediator;
    IScreenService& _screenService;
};

}  // namespace Infrastructure
