/*
 * Builds in code the templates and components that give towers and enemies their actions.
 * RegisterUnitActionTemplates comes first: it registers the projectile, beam and counter templates
 * and returns their handles in one set. That set then feeds the pool lists and the two Equip
 * functions, which add an attack or a movement to a unit's root, chosen by power or by enemy type,
 * and finish with one turn effect and its controller. The unit's animator must already be set when
 * a unit is equipped, because its reference is copied into the handlers.
 */
#include "Mechanics/UnitActions/UnitActionTemplates.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/World/WorldSprites.h"
#include "Infrastructure/PowerUps/PowerUpDeathObserver.h"
#include "Infrastructure/PowerUps/SpawnerCrateDeathObserver.h"
#include "Infrastructure/UI/TurnsViews/LayoutTurnsView.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/ProjectileLogics/ImpactFlash.h"
#include "Mechanics/ProjectileLogics/LaserBeam.h"
#include "Mechanics/ProjectileLogics/Projectile.h"
#include "Mechanics/UnitActions/Attacks/AttackActionHandler.h"
#include "Mechanics/UnitActions/Attacks/LaserAttackAction.h"
#include "Mechanics/UnitActions/Attacks/ProjectileAttackLauncher.h"
#include "Mechanics/UnitActions/Movement/HelicopterMovementHandler.h"
#include "Mechanics/UnitActions/Movement/PowerUpMovementHandler.h"
#include "Mechanics/UnitActions/Movement/SpawnThrowerMoveHandler.h"
#include "Mechanics/UnitEffects/DoubleFireTurnEffect.h"
#include "Mechanics/UnitEffects/FreezeTurnEffect.h"
#include "Mechanics/UnitEffects/TurnEffectLook.h"
#include "Mechanics/UnitEffects/UnitTurnEffectsController.h"

namespace Mechanics {

namespace {

using Engine::Rgba;
using Engine::SceneNode;
using Engine::ShapeKind;
using Infrastructure::SoundId;

// The values in which one projectile template differs from another; everything else about a
// projectile is fixed in BuildProjectile. Fields are filled by position, so their order must match
// the initialisers in RegisterUnitActionTemplates.
struct ShotLook {
    ShapeKind Shape;
    float Size;
    Rgba Colour;
    Rgba Trail;
    Rgba Impact;
    SoundId OnHit;
};

// Returns the component itself so that callers can go on to set outline or label and keep a
// reference to it. Depths passed in this code are 3 for an effect's overlay, 4 for its badge, 12
// for a projectile and 21 for an impact flash.
Engine::ShapeRenderer& AddShape(SceneNode& node, ShapeKind kind, glm::vec2 size, const Rgba& colour, int depth) {
    auto& shape = node.AddComponent<Engine::ShapeRenderer>();
    shape.Shape = kind;
    shape.Size = size;
    shape.Colour = colour;
    shape.Depth = depth;
    return shape;
}

// A flash and a burst of sparks, shown while its node is active.
void BuildImpact(SceneNode& impact, const Rgba& colour, float size, float lifetime) {
    auto& flash = impact.AddComponent<ImpactFlash>();
    flash.Shape = AddShape(impact, ShapeKind::Circle, {size, size}, colour, 21);
    // Flash and sparks get the same lifetime, so neither is set to outlast the other.
    flash.Lifetime = lifetime;
    auto& sparks = impact.AddComponent<Engine::ParticleBurst>();
    sparks.Colour = colour;
    sparks.Count = 10;
    sparks.Lifetime = lifetime;
    sparks.Speed = 2.2f;
}

// A controller with a single state that is also its entry. The entry name has to match a name in
// States, so rename both together.
Engine::AnimatorController ImpactController() {
    Engine::AnimatorController controller;
    controller.Name = "projectile_impact";
    controller.Entry = "Impact";
    controller.States = {{"Impact", "Impact", 0.2f}};
    controller.Validate();
    return controller;
}

// Puts the flight logic, trail and animator on the root, and the visible shape and the impact on
// separate children. The projectile can thus address its model and its impact independently of
// each other and of the root that moves.
void BuildProjectile(SceneNode& root, const ShotLook& look) {
    auto& projectile = root.AddComponent<Projectile>();
    projectile.SoundOnHit = look.OnHit;
    projectile.DisposeDelay = 0.3f;
    projectile.RotateImpactEffectToWorld = true;

    auto& trail = root.AddComponent<Engine::TrailRenderer>();
    trail.StartColour = look.Trail;
    // Ending in the same colour at zero alpha makes the trail fade out instead of shifting to
    // another hue.
    trail.EndColour = look.Trail.WithAlpha(0.0f);
    // The trail scales with the shot: an arrow of size 0.22 starts it at 0.132, a fireball of size
    // 0.7 at 0.42.
    trail.StartWidth = look.Size * 0.6f;
    trail.Time = 0.2f;

    SceneNode& model = root.CreateChild("Model");
    auto& view = model.AddComponent<ProjectileLook>();
    view.Shape = AddShape(model, look.Shape, {look.Size, look.Size}, look.Colour, 12);
    view.Shape->Outline = Rgba::FromHex(0x1A1A1A, 0.8f);
    projectile.Model = model;

    // One animator is given to both the look and the projectile. They have to share it, or the
    // look would follow an animator that the projectile does not use.
    auto& animator = root.AddComponent<Engine::Animator>(ImpactController());
    view.ImpactAnimator = animator;
    projectile.ProjectileAnimator = animator;

    SceneNode& impact = root.CreateChild("Impact");
    BuildImpact(impact, look.Impact, 0.8f, 0.3f);
    projectile.ImpactEffect = impact;
}

void BuildLaserBeam(SceneNode& root) {
    auto& line = root.AddComponent<Engine::LineRenderer>();
    line.Width = 0.14f;
    line.Colour = Rgba::FromHex(0xFF4FD8, 0.9f);
    // The line starts disabled and the impact child is made inactive below, so a beam that has
    // been built but not fired shows nothing.
    line.SetEnabled(false);
    auto& beam = root.AddComponent<LaserBeam>();
    beam.Line = line;
    beam.SoundOnHit = SoundId::SpellHit;
    SceneNode& impact = root.CreateChild("Impact");
    BuildImpact(impact, Rgba::FromHex(0xFFB8F2), 0.6f, 0.3f);
    impact.SetActive(false);
    beam.ImpactEffect = impact;
}

// The effect's own node on the unit, with its look and the animator the effect waits on. The HUD
// counter follows the effect's node, so the node sits in the upper part of the unit's cell,
// centred across it, and the look is centred back on the unit: the counter stays above the
// unit's number (in the lower part) and within the cell, clear of the neighbours' counters. A
// badge with a short text sits at the unit's side, below the counter.
template <class TEffect>
TEffect& AddTurnEffect(SceneNode& root, const char* name, const UnitActionTemplates& templates, ShapeKind kind, glm::vec2 size,
                       const Rgba& colour, const char* badge) {
    constexpr float CounterRise = 0.3f;  // towards the cell's upper edge, away from the number
    SceneNode& node = root.CreateChild(name);
    node.SetLocalPosition({CounterRise, 0.05f, 0.0f});
    auto& animator = node.AddComponent<Engine::Animator>(TurnEffectLook::MakeController(name));
    auto& look = node.AddComponent<TurnEffectLook>();
    look.EffectAnimator = animator;
    SceneNode& lookNode = node.CreateChild("Look");
    // Cancels the rise of the parent: 0.3 - 0.3 leaves the look at 0 on that axis, with only the
    // parent's 0.05 on the other. Changing CounterRise therefore moves the counter but not the
    // overlay.
    lookNode.SetLocalPosition({-CounterRise, 0.0f, 0.0f});

    auto& overlay = AddShape(lookNode, kind, size, colour, 3);
    overlay.Outline = Rgba::White.WithAlpha(0.85f);
    overlay.OutlineWidth = 0.04f;
    overlay.RingThickness = 0.1f;
    look.Shapes.emplace_back(overlay);
    // The pointer is tested before its first character is read, so a null text and an empty one
    // both mean no badge.
    if (badge && *badge) {
        SceneNode& badgeNode = lookNode.CreateChild("Badge");
        // The badge takes the overlay's colour at full alpha, which keeps its text on a solid
        // ground even where the overlay is translucent.
        auto& label = AddShape(badgeNode, ShapeKind::Circle, {0.36f, 0.36f}, colour.WithAlpha(1.0f), 4);
        label.Offset = {0.36f, -0.02f};
        label.Outline = Rgba::White;
        label.OutlineWidth = 0.03f;
        label.Label = badge;
        label.LabelSize = 0.15f;
        look.Shapes.emplace_back(label);
    }

    // The effect waits on the same animator that the look was given above; two separate ones would
    // let the wait and the picture drift apart.
    auto& effect = node.AddComponent<TEffect>();
    effect.EffectAnimator = animator;
    effect.TurnsViewPrefab = templates.TurnsView;
    return effect;
}

// Ties the effect component to the type under which the controller lists it, so the two arguments
// must describe the same effect. Each call adds a new controller to the root; it does not extend
// an existing one.
void AddEffectsController(SceneNode& root, TurnEffectBase& effect, EffectType type) {
    auto& controller = root.AddComponent<UnitTurnEffectsController>();
    controller.Effects.push_back({Engine::Ref<TurnEffectBase>(effect), type});
}

// Columns walked in one step and the seconds its animation lasts. The time is for the whole step,
// not per column: {2, 0.25f} covers two columns in a quarter of a second, twice the pace of {1,
// 0.25f}.
struct MoveRule {
    int Columns;
    float Duration;
};

// Works for BasicMovementHandler and classes derived from it, since it fills that class's authored
// fields. The concrete type is returned so that the caller can set what the derived handler adds.
template <class THandler>
THandler& AddMovement(SceneNode& root, Enemy& enemy, MoveRule rule) {
    auto& handler = root.AddComponent<THandler>();
    handler.ColumnsPerStep = rule.Columns;
    handler.MoveDuration = rule.Duration;
    handler.UnitAnimator = enemy.UnitAnimator;
    return handler;
}

}  // namespace

// Handles that are not set are skipped, so a set that was never registered gives an empty list
// instead of entries without a prefab.
std::vector<Infrastructure::PoolItemConfig> UnitActionTemplates::InjectedPoolItems() const {
    std::vector<Infrastructure::PoolItemConfig> items;
    for (const Engine::Prefab& prefab : {Arrow, Cannonball, ThrownEnemy, LaserBeam, Fireball})
        if (prefab) items.push_back({prefab, 6});
    return items;
}

// The turn counter is listed apart from the projectiles and the beam, for a pool of the other
// kind. The list is empty when no counter template was found.
std::vector<Infrastructure::PoolItemConfig> UnitActionTemplates::PlainPoolItems() const {
    std::vector<Infrastructure::PoolItemConfig> items;
    if (TurnsView) items.push_back({TurnsView, 6});
    return items;
}

UnitActionTemplates RegisterUnitActionTemplates(Engine::PrefabRegistry& prefabs) {
    UnitActionTemplates set;
    const ShotLook arrow{ShapeKind::Diamond,      0.22f,          Rgba::FromHex(0xF5E6C8), Rgba::FromHex(0xFFFFFF, 0.6f),
                         Rgba::FromHex(0xFFF3C4), SoundId::BowHit};
    const ShotLook cannonball{ShapeKind::Circle, 0.3f, Rgba::FromHex(0x2C2C34), Rgba::FromHex(0xFFB347, 0.55f), Rgba::FromHex(0xFFC266),
                              SoundId::CannonHit};
    const ShotLook thrown{ShapeKind::Circle, 0.34f, Rgba::FromHex(0xC0392B), Rgba::FromHex(0xE74C3C, 0.5f), Rgba::FromHex(0xFF8A7A),
                          SoundId::SmallJump};
    // Each builder captures its look by value. It can therefore run long after this function has
    // returned and its local looks are gone.
    set.Arrow = prefabs.Register("Projectiles/Arrow", [arrow](SceneNode& root) { BuildProjectile(root, arrow); });
    set.Cannonball = prefabs.Register("Projectiles/Cannonball", [cannonball](SceneNode& root) { BuildProjectile(root, cannonball); });
    set.ThrownEnemy = prefabs.Register("Projectiles/ThrownEnemy", [thrown](SceneNode& root) { BuildProjectile(root, thrown); });
    set.LaserBeam = prefabs.Register("Projectiles/LaserBeam", BuildLaserBeam);
    const ShotLook fireball{ShapeKind::Circle, 0.7f, Rgba::FromHex(0xFF7A1A), Rgba::FromHex(0xFFB347, 0.7f), Rgba::FromHex(0xFFD166),
                            SoundId::Fireball};
    set.Fireball = prefabs.Register("Projectiles/Fireball", [fireball](SceneNode& root) { BuildProjectile(root, fireball); });

    const std::string turnsViewPath(Infrastructure::LayoutTurnsView::PrefabPath);
    // RegisterPrefabs takes no registry, so it is called only if the current runtime's registry is
    // the one being filled here and the path is not yet taken. HasCurrent has to be tested before
    // Current is used.
    if (!prefabs.Has(turnsViewPath) && Engine::Runtime::HasCurrent() && &Engine::Runtime::Current().Prefabs() == &prefabs)
        Infrastructure::LayoutTurnsView::RegisterPrefabs();
    // A missing counter is logged but not fatal: the handle stays empty, and units are still
    // equipped with their effects.
    set.TurnsView = prefabs.Find(turnsViewPath);
    if (!set.TurnsView) Engine::Log::Error("[UnitActionTemplates] No turn counter template {0}; effects show no counter", turnsViewPath);
    return set;
}

// Chooses the attack from the power passed in, once, while the template is built. The handler
// drives the attack component added beside it on the root, and the shot sound is set on the
// handler because it differs with the attack.
void EquipTowerTemplate(SceneNode& root, Tower& tower, int power, const UnitActionTemplates& templates) {
    auto& handler = root.AddComponent<AttackActionHandler>();
    handler.TowerAnimator = tower.UnitAnimator;
    handler.DelayBeforeShot = 0.1f;
    SceneNode& muzzle = root.CreateChild("Muzzle");
    muzzle.SetLocalPosition({0.0f, 0.3f, 0.0f});

    // Tested from the highest threshold down: 128 gets the laser, 127 and 16 the cannonball, 15
    // the arrow. With the order reversed, a tower of 128 would match the lower threshold and never
    // get its laser.
    if (power >= 128) {
        auto& laser = root.AddComponent<LaserAttackAction>();
        laser.LaserBeamPrefab = templates.LaserBeam;
        laser.Muzzle = muzzle;
        handler.SoundOnShot = SoundId::Electricity;
    } else if (power >= 16) {
        auto& launcher = root.AddComponent<ProjectileAttackLauncher>();
        launcher.ProjectilePrefab = templates.Cannonball;
        launcher.Muzzle = muzzle;
        launcher.Duration = 0.5f;
        launcher.ArcHeight = 2.0f;
        launcher.RotationMode = ProjectileRotationMode::Constant;
        handler.SoundOnShot = SoundId::CannonShot;
    } else {
        auto& launcher = root.AddComponent<ProjectileAttackLauncher>();
        launcher.ProjectilePrefab = templates.Arrow;
        launcher.Muzzle = muzzle;
        launcher.Duration = 0.35f;
        launcher.ArcHeight = 1.0f;
        // The pointed arrow is turned along its path, while the round cannonball above uses the
        // constant mode.
        launcher.RotationMode = ProjectileRotationMode::TowardsMovement;
        handler.SoundOnShot = SoundId::BowAttack;
    }

    auto& doubleFire = AddTurnEffect<DoubleFireTurnEffect>(root, "DoubleFireEffect", templates, ShapeKind::Ring, {1.0f, 1.0f},
                                                           Rgba::FromHex(0xFF8C1A, 0.9f), "x2");
    AddEffectsController(root, doubleFire, EffectType::DoubleFire);
}

// Gives each listed type its movement. There is no default case, so a type added to the enum
// without a case here gets no movement handler, though it still receives the freeze effect at the
// end.
void EquipEnemyTemplate(SceneNode& root, Enemy& enemy, EnemyType type, const UnitActionTemplates& templates) {
    switch (type) {
        case EnemyType::Basic:
        case EnemyType::Medium:
        case EnemyType::GateBlocker: AddMovement<BasicMovementHandler>(root, enemy, {1, 0.25f}); break;
        case EnemyType::Tank:
            AddMovement<BasicMovementHandler>(root, enemy, {1, 0.45f});
            enemy.OthersShouldWaitForMyMove = true;  // the row behind a tank keeps its pace
            break;
        // Two columns per step, which also makes the cell in between count: an enemy standing
        // there blocks the step, a tower does not.
        case EnemyType::Fast: AddMovement<BasicMovementHandler>(root, enemy, {2, 0.25f}); break;
        case EnemyType::Crate1:
        case EnemyType::Crate2:
        case EnemyType::Crate3:
        case EnemyType::Crate4: {
            auto& movement = AddMovement<PowerUpMovementHandler>(root, enemy, {1, 0.3f});
            // The handler needs this reference to remove the observer before the crate breaks
            // itself. Left unset, a crate that reaches the player's side would keep its observer
            // through its own death.
            movement.PowerUpObserver = root.AddComponent<Infrastructure::PowerUpDeathObserver>();
            break;
        }
        case EnemyType::SpawnerCrate:
            AddMovement<CrateMovementHandler>(root, enemy, {1, 0.3f});
            // Unlike the power-up crates, the movement handler is not given this observer, so it
            // is still on the unit when the crate breaks itself.
            root.AddComponent<Infrastructure::SpawnerCrateDeathObserver>();
            break;
        case EnemyType::Helicopter: AddMovement<HelicopterMovementHandler>(root, enemy, {1, 0.35f}); break;
        case EnemyType::SpawnThrower: {
            // The step values only fill the common fields: this handler's Execute never walks, and
            // its reach comes from ThrowDistance.
            auto& thrower = AddMovement<SpawnThrowerMoveHandler>(root, enemy, {1, 0.25f});
            thrower.ThrowDistance = 2;
            thrower.DelayBeforeShot = 0.15f;
            thrower.SoundOnShot = SoundId::OrbLaunch;
            SceneNode& origin = root.CreateChild("ThrowOrigin");
            origin.SetLocalPosition({0.0f, 0.4f, 0.0f});
            thrower.ThrowOrigin = origin;
            // Has to sit on the root, beside the movement handler, because the handler's Awake
            // looks for a launcher on its own node only.
            auto& launcher = root.AddComponent<ProjectileLauncher>();
            launcher.ProjectilePrefab = templates.ThrownEnemy;
            launcher.Duration = 0.6f;
            launcher.ArcHeight = 2.5f;
            break;
        }
    }

    // Added for every type, the thrower included, although its CanMove does not consult the freeze
    // flag.
    auto& freeze = AddTurnEffect<FreezeTurnEffect>(root, "FreezeEffect", templates, ShapeKind::Rect, {0.94f, 0.94f},
                                                   Rgba::FromHex(0x9ED8FF, 0.55f), "");
    AddEffectsController(root, freeze, EffectType::Freeze);
}

}  // namespace Mechanics
