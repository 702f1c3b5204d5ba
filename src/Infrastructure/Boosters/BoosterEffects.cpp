/*
 * Carries out the four booster effects on the board. Firestorm and double fire collect their
 * targets with Sweep and act on them in one go, freeze walks the cells itself over many frames,
 * and power-up hands its work to the mediator. Freeze and double fire hold the block flag while
 * they run. The frost overlay polls that same flag together with the state of the enemies, so the
 * order in which freeze sets the flag and shows the frost matters.
 */
#include "Infrastructure/Boosters/BoosterEffects.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Boosters/FrostOverlay.h"
#include "Infrastructure/Boosters/UIBoosterButton.h"
#include "Infrastructure/Cameras/CameraController.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/ProjectileLogics/IProjectile.h"
#include "Mechanics/UnitEffects/FreezeTurnEffect.h"

#include <vector>

namespace Infrastructure {

namespace {

// Rows from 0, columns from 0; a missing cell is skipped. Weak handles: the units may die before use.
template <class T>
std::vector<Engine::Ref<T>> Sweep(const Mechanics::GridField& gridField) {
    // dynamic_cast gives null for an empty cell as well as for an occupant of another kind, so
    // both drop out without a separate check.
    std::vector<Engine::Ref<T>> units;
    for (int row = 0; row < gridField.Rows(); ++row)
        for (int column = 0; column < gridField.Columns(); ++column)
            if (Mechanics::GridCell* cell = gridField.GetCell(column, row))
                if (T* unit = dynamic_cast<T*>(cell->Occupant())) units.emplace_back(unit);
    return units;
}

}  // namespace

FirestormBooster::FirestormBooster(InjectedPool& pool, CameraController& cameraController, ISoundService& soundService)
    : FirestormBooster(Engine::Runtime::Current().Prefabs().Find(ProjectilePath), pool, cameraController, soundService) {}

FirestormBooster::FirestormBooster(Engine::Prefab projectilePrefab, InjectedPool& pool, CameraController& cameraController,
                                   ISoundService& soundService)
    : BoosterBase(BoosterType::Firestorm),
      _projectilePrefab(std::move(projectilePrefab)),
      _pool(pool),
      _cameraController(cameraController),
      _soundService(soundService) {
    // Checked once on a pooled copy, so a wrong template shows at start-up, not as a silent dud.
    if (_projectilePrefab) {
        // A failed spawn leaves _hasProjectile false, just like a template without an IProjectile.
        // The probe goes back to the pool at once.
        if (Engine::SceneNode* probe = _pool.Spawn(_projectilePrefab, glm::vec3(0.0f), nullptr, true)) {
            _hasProjectile = probe->GetComponentInChildren<Mechanics::IProjectile>() != nullptr;
            _pool.Despawn(*probe, _projectilePrefab);
        }
    }
    if (!_hasProjectile) Engine::Log::Error("[FirestormBooster] The projectile template has no projectile: the firestorm is off");
}

bool FirestormBooster::CanLaunch() const {
    if (!_hasProjectile) Engine::Log::Error("[FirestormBooster] No projectile template: nothing launched");
    return _hasProjectile;
}

Engine::Task<> FirestormBooster::Launch(Mechanics::GridField& gridField, Engine::CancellationToken token) {
    _soundService.Play(SoundOnActivated);
    _cameraController.DoShake(ShakeDuration, ShakeStrength);
    // Scaled time, so the delay follows the game's time scale. The sweep comes after it and so
    // strikes the enemies on the board at that moment, not those present at the launch.
    co_await Engine::Delay(StrikeDelaySeconds, Engine::TimeKind::Scaled, token);
    // All strikes start in this frame; each runs on by itself, owned by the pool its fireball comes from.
    for (const Engine::Ref<Mechanics::Enemy>& enemy : Sweep<Mechanics::Enemy>(gridField)) _pool.StartRoutine(LaunchProjectile(enemy));
}

// The handle is taken by value because this coroutine outlives the temporary list that Launch
// loops over.
Engine::Task<> FirestormBooster::LaunchProjectile(Engine::Ref<Mechanics::Enemy> enemy) {
    if (!enemy) co_return;
    // Read before the damage starts, while the enemy is known to be alive.
    const glm::vec3 hit = enemy->TargetHitPoint().Position();
    Engine::SceneNode* node = _pool.Spawn(_projectilePrefab, hit, nullptr, true);
    if (!node) co_return;
    // The node may be destroyed during the wait below, so it is held weakly and despawned only if
    // it still exists.
    const Engine::Ref<Engine::SceneNode> projectileNode(node);
    if (auto* projectile = node->GetComponentInChildren<Mechanics::IProjectile>()) {
        // Started as a routine of its own, so the damage and the fireball's ending run side by
        // side and neither waits for the other.
        _pool.StartRoutine(enemy->TakeDamage(Damage));
        co_await projectile->Dispose();
    }
    if (Engine::SceneNode* alive = projectileNode.Get()) _pool.Despawn(*alive, _projectilePrefab);
}

Engine::Task<> FreezeBooster::Launch(Mechanics::GridField& gridField, Engine::CancellationToken token) {
    SetBlock(true);
    _soundService.Play(SoundOnActivated);
    // Must follow SetBlock(true): no enemy need be frozen yet, and the frost's condition would
    // otherwise be false from the start.
    OnShow(gridField, token);
    try {
        for (int row = 0; row < gridField.Rows(); ++row) {
            for (int column = 0; column < gridField.Columns(); ++column) {
                Mechanics::GridCell* cell = gridField.GetCell(column, row);
                if (!cell) continue;
                if (auto* enemy = dynamic_cast<Mechanics::Enemy*>(cell->Occupant())) enemy->HangEffect(Mechanics::EffectType::Freeze);
                // Waits once per existing cell, occupied or not: a full board of 5 columns and 6
                // rows takes 30 frames, while missing cells cost none.
                co_await Engine::NextFrame(token);
            }
        }
    } catch (...) {
        // An exception, such as one from a cancelled wait, must not leave the flag set, or the
        // booster would stay blocked and keep the frost condition true.
        SetBlock(false);
        throw;
    }
    // From here on the frost lasts only as long as AnyEnemyFrozen finds an enemy.
    SetBlock(false);
}

// Dying enemies do not count, so the frost need not wait for their removal.
bool FreezeBooster::AnyEnemyFrozen(const Mechanics::GridField& gridField) {
    for (const Engine::Ref<Mechanics::Enemy>& enemy : Sweep<Mechanics::Enemy>(gridField))
        if (enemy && !enemy->IsDying())
            if (auto* freeze = enemy->Node().GetComponentInChildren<Mechanics::FreezeTurnEffect>(true); freeze && freeze->IsActive())
                return true;
    return false;
}

void FreezeBooster::OnShow(const Mechanics::GridField& gridField, Engine::CancellationToken token) {
    GameplayScreen* screen = _screenService.GetScreen<GameplayScreen>();
    FrostOverlay* frost = screen ? screen->Frost.Get() : nullptr;
    // Without the screen or its overlay the freeze still works, only without frost.
    if (!frost) return;
    // The grid lives with the scene; the token ends the hold before the next level uses it.
    frost->Show([this, field = &gridField, token = std::move(token)] {
        // The token is tested first, so after a cancel the grid pointer is no longer read.
        return !token.IsCancellationRequested() && (IsBlock() || AnyEnemyFrozen(*field));
    });
}

// There is no wait inside, so all towers get the effect in the same frame and the flag is already
// down when the task ends.
Engine::Task<> DoubleFireBooster::Launch(Mechanics::GridField& gridField, Engine::CancellationToken token) {
    SetBlock(true);
    _soundService.Play(SoundOnActivated);
    for (const Engine::Ref<Mechanics::Tower>& tower : Sweep<Mechanics::Tower>(gridField))
        if (tower) tower->HangEffect(Mechanics::EffectType::DoubleFire);
    SetBlock(false);
    co_return;
}

// Takes the first live button of this kind, skipping handles whose button is gone.
std::optional<glm::vec3> PowerUpBooster::ButtonPoint() {
    if (GameplayScreen* screen = _screenService.GetScreen<GameplayScreen>())
        for (const Engine::Ref<UIBoosterButton>& button : screen->ButtonBoosters)
            if (button && button->Type() == BoosterType::PowerUp) return button->Node().Position();
    return std::nullopt;
}

Engine::Task<> PowerUpBooster::Launch(Mechanics::GridField&, Engine::CancellationToken token) {
    // The task ends with the mediator's. The grid is not needed, and the block flag is never
    // raised here.
    co_await _mediator.DoPowerUpAsync(ButtonPoint(), std::nullopt, 1, std::move(token));
}

}  // namespace Infrastructure
