/*
 * Builds the game's unit templates: for each tower power and each enemy type it registers a
 * builder with the prefab registry and returns the resulting prefabs paired with their power or
 * type. A builder assembles a unit on the root node it is given: first the drawing, then the view
 * and animator that move it, the power digits, the hit flash and the Tower or Enemy component. The
 * view and the unit component hold the same animator reference, so the states the unit plays are
 * the ones the drawing follows. When actions are passed in, equipping the unit is the last step.
 */
#include "Mechanics/GridObjects/UnitTemplates.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/World/WorldSprites.h"
#include "Mechanics/GridObjects/BoneRotationOverride.h"
#include "Mechanics/GridObjects/DigitSpriteRenderer.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/EnemyGateBlocker.h"
#include "Mechanics/GridObjects/FlashHitEffect.h"
#include "Mechanics/GridObjects/GridObjectVFXController.h"
#include "Mechanics/GridObjects/PowerDisplay.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/GridObjects/UnitAnimators.h"
#include "Mechanics/GridObjects/UnitArt.h"
#include "Mechanics/GridObjects/UnitShapeView.h"
#include "Mechanics/UnitActions/UnitActionTemplates.h"

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Mechanics {

namespace {

using Engine::Rgba;

// Where the power sits: low on the unit, so that its drawing shows above the number.
constexpr glm::vec3 PowerDisplayPlace{-0.27f, 0.05f, 0.0f};
// A hit whitens the drawing most of the way, so the unit still shows through.
constexpr float FlashStrength = 0.75f;

// Attaches the unit's picture to the root. The shape kind is None, so what appears comes from the
// draw callback, which is moved into the renderer and called with the painter and the current
// scaled time. The returned reference is what AddView needs, so this runs first in both builders.
Engine::ShapeRenderer& AddArt(Engine::SceneNode& root, std::function<void(const Engine::Painter&, float)> draw) {
    auto& shape = root.AddComponent<Engine::ShapeRenderer>();
    shape.Shape = Engine::ShapeKind::None;
    shape.Size = {1.0f, 1.0f};
    shape.Depth = 2;  // above the cells
    shape.CustomDraw = [draw = std::move(draw)](const Engine::WorldDrawContext& context) {
        // The width is a divisor two lines below. Writing the test as a negated "greater than"
        // also rejects NaN, which "<= 0" would let through.
        if (!(context.Size.x > 0.0f)) return;
        Engine::Painter painter = context.MakePainter();
        // Art is drawn in a square unit cell, so width sets the scale and the height to width
        // ratio is the stretch. A squash to 1.2 by 0.9 draws at scale 1.2 with a vertical stretch
        // of 0.75.
        painter.SetStretch({1.0f, context.Size.y / context.Size.x});
        painter.SetFlash(context.FlashColour, context.Flash * FlashStrength);
        draw(painter.Child({0.0f, 0.0f}, context.Size.x), static_cast<float>(Engine::Time::ScaledTime()));
    };
    return shape;
}

// Links the view to the drawing but leaves UnitAnimator unset: both builders fill it in straight
// afterwards from AddAnimator.
UnitShapeView& AddView(Engine::SceneNode& root, Engine::ShapeRenderer& shape, float facing, float breath) {
    auto& view = root.AddComponent<UnitShapeView>();
    view.Shape = Engine::Ref<Engine::ShapeRenderer>(shape);
    view.Facing = facing;
    view.IdleBreath = breath;
    return view;
}

// The display component sits on the root, while the digits hang under a child node that carries
// the offset and the turn, so moving or rotating the number leaves the drawing alone.
void AddPowerDisplay(Engine::SceneNode& root, const Engine::Prefab& digit) {
    Engine::SceneNode& parent = root.CreateChild("PowerDisplay");
    parent.SetLocalPosition(PowerDisplayPlace);
    // The digits run along the parent's x: turned to run left to right on screen.
    parent.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto& display = root.AddComponent<PowerDisplay>();
    display.shieldDisplayParent = Engine::Ref<Engine::SceneNode>(parent);
    display.digitPrefab = digit;
    display.digitSpacing = 0.27f;  // fits the chunky glyphs
    display.fitWidth = 0.92f;
    // Pointers to the glyphs are stored, not copies. The loop must therefore iterate by reference,
    // and the glyph table has to outlive the displays.
    for (const DigitGlyph& glyph : DigitGlyphs()) display.numberSprites.push_back(&glyph);
}

void AddFlash(Engine::SceneNode& root) {
    auto& flash = root.AddComponent<FlashHitEffect>();
    flash.AutoDependence();
}

// Each burst gets its own child node, so it can be switched on and off without touching the unit's
// root.
Engine::ParticleBurst& AddBurst(Engine::SceneNode& root, const char* name, Rgba colour, int count, float speed, float size) {
    Engine::SceneNode& node = root.CreateChild(name);
    auto& burst = node.AddComponent<Engine::ParticleBurst>();
    burst.Colour = colour;
    burst.Count = count;
    burst.Speed = speed;
    burst.Size = size;
    burst.Lifetime = 0.5f;
    burst.Depth = 8;
    node.SetActive(false);  // plays when the tower asks
    return burst;
}

// Creates both bursts from the tower's own colours, the light one for placement and the main one
// for destruction, and hands the controller to the tower. The tower component must exist before
// this is called.
void AddTowerVfx(Engine::SceneNode& root, Tower& tower, const TowerLook& look) {
    auto& vfx = root.AddComponent<GridObjectVFXController>();
    vfx.placementVFX = Engine::Ref<Engine::ParticleBurst>(AddBurst(root, "PlacementVFX", look.Light, 14, 2.2f, 0.1f));
    vfx.destroyVFX = Engine::Ref<Engine::ParticleBurst>(AddBurst(root, "DestroyVFX", look.Main, 22, 3.6f, 0.16f));
    tower.VfxController = Engine::Ref<GridObjectVFXController>(vfx);
}

// The rotor has its own node and renderer so that it can turn while the body, drawn on the root,
// stays still. Its flash is scaled by the same strength as the body's.
void AddRotor(Engine::SceneNode& root) {
    Engine::SceneNode& rotor = root.CreateChild("Rotor");
    rotor.SetLocalPosition({0.05f, 0.2f, 0.0f});
    auto& shape = rotor.AddComponent<Engine::ShapeRenderer>();
    shape.Shape = Engine::ShapeKind::None;
    shape.Depth = 3;  // over its own body
    shape.CustomDraw = [](const Engine::WorldDrawContext& context) {
        Engine::Painter painter = context.MakePainter();
        painter.SetFlash(context.FlashColour, context.Flash * FlashStrength);
        DrawRotor(painter);
    };
    // The spinning component lives on the root but targets the rotor node.
    auto& spin = root.AddComponent<BoneRotationOverride>();
    spin.targetBone = Engine::Ref<Engine::SceneNode>(rotor);
    spin.axis = BoneRotationOverride::Axis::Y;
    spin.rotationSpeed = 540.0f;
}

// The kinds that do not breathe while idle. A new crate-like type has to be added here, or it will
// sway like a living enemy.
bool IsCrate(EnemyType type) {
    return type == EnemyType::Crate1 || type == EnemyType::Crate2 || type == EnemyType::Crate3 || type == EnemyType::Crate4 ||
           type == EnemyType::SpawnerCrate || type == EnemyType::GateBlocker;
}

Engine::Ref<Engine::Animator> AddAnimator(Engine::SceneNode& root, const Engine::AnimatorController& controller) {
    return Engine::Ref<Engine::Animator>(root.AddComponent<Engine::Animator>(controller));
}

}  // namespace

int CoinsRewardForDeath(EnemyType type) {
    // A first level (about twenty plain enemies) pays for half of the cheapest booster; tougher
    // kinds pay more, so later levels buy one every level or two.
    switch (type) {
        case EnemyType::Basic: return 1;
        case EnemyType::Fast:
        case EnemyType::Medium: return 2;
        case EnemyType::Crate1: return 1;
        case EnemyType::Crate2: return 2;
        case EnemyType::Crate3: return 3;
        case EnemyType::Crate4: return 4;
        case EnemyType::Tank:
        case EnemyType::GateBlocker:
        case EnemyType::Helicopter: return 3;
        case EnemyType::SpawnerCrate: return 4;
        case EnemyType::SpawnThrower: return 5;
    }
    // Reached only by a value that no case lists. The switch has no default, so compilers that
    // check enum coverage can point out a newly added type.
    return 1;
}

UnitTemplateSet RegisterUnitTemplates(Engine::PrefabRegistry& prefabs, int highestTowerPower, const UnitActionTemplates* actions) {
    UnitTemplateSet set;
    // The caller's actions are copied here and again into each builder, so the builders do not
    // depend on the pointer staying valid. Without actions the optional is empty and units are
    // left unequipped.
    const std::optional<UnitActionTemplates> equipment = actions ? std::optional<UnitActionTemplates>(*actions) : std::nullopt;
    // Loaded once; every unit copies the controller. Data that is missing or refused gives the built-in one.
    const Engine::AnimatorController towerAnimator = LoadUnitAnimator("tower");
    const Engine::AnimatorController enemyAnimator = LoadUnitAnimator("enemy");

    set.Digit = RegisterDigitTemplate(prefabs);
    const Engine::Prefab digit = set.Digit;

    int tier = 0;
    // Power doubles while the tier counts up by one: a limit of 2048 gives twelve towers, tiers 0
    // to 11. A limit that is not a power of two stops below it, so 10 ends at 8, and a limit under
    // 1 registers no towers.
    for (int power = 1; power > 0 && power <= highestTowerPower; power *= 2, ++tier) {
        const TowerLook look = TowerLookOf(tier);
        // Everything is captured by value because the locals of this loop are gone by the time a
        // later build could run.
        auto prefab = prefabs.Register(
            fmt::format("Units/Tower_{0}", power), [power, look, digit, towerAnimator, equipment](Engine::SceneNode& root) {
                Engine::ShapeRenderer& art = AddArt(root, [look](const Engine::Painter& p, float time) { DrawTower(p, look, time); });
                UnitShapeView& view = AddView(root, art, 1.0f, 1.0f);
                view.UnitAnimator = AddAnimator(root, towerAnimator);
                AddPowerDisplay(root, digit);
                AddFlash(root);
                auto& tower = root.AddComponent<Tower>();
                AddTowerVfx(root, tower, look);
                tower.UnitAnimator = view.UnitAnimator;
                tower.SoundOnPlacement = Infrastructure::SoundId::Placement;
                tower.SetTemplatePower(power);
                // Equipping comes last, when the tower already has its animator, effects and
                // power.
                if (equipment) EquipTowerTemplate(root, tower, power, *equipment);
            });
        set.Towers.push_back({prefab, power});
    }

    for (const auto& entry : EnemyTypeNames.Entries()) {
        const EnemyType type = entry.Value;
        auto prefab =
            prefabs.Register(fmt::format("Units/Enemy_{0}", entry.Name), [type, digit, enemyAnimator, equipment](Engine::SceneNode& root) {
                Engine::ShapeRenderer& art = AddArt(root, [type](const Engine::Painter& p, float time) { DrawEnemy(p, type, time); });
                // Enemies face down the screen, hence -1, and crates get no idle breath.
                UnitShapeView& view = AddView(root, art, -1.0f, IsCrate(type) ? 0.0f : 1.0f);
                view.UnitAnimator = AddAnimator(root, enemyAnimator);
                if (type == EnemyType::Helicopter) AddRotor(root);
                AddPowerDisplay(root, digit);
                AddFlash(root);
                // The gate blocker's component converts to Enemy&, so the wiring below is the same
                // for both kinds.
                Enemy& enemy = type == EnemyType::GateBlocker ? root.AddComponent<EnemyGateBlocker>() : root.AddComponent<Enemy>();
                enemy.UnitAnimator = view.UnitAnimator;
                enemy.CoinsRewardForDeath = CoinsRewardForDeath(type);
                if (equipment) EquipEnemyTemplate(root, enemy, type, *equipment);
            });
        set.Enemies.push_back({type, prefab});
    }
    return set;
}

}  // namespace Mechanics
