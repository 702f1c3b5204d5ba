/*
 * Registers one prefab for each tower power and each enemy type, and returns them in a set. The
 * looks and animator controllers are prepared first; each registered function then builds a unit
 * on the node it is given, adding the shape, its view, the animator, the unit component and, when
 * action templates were supplied, its equipment. The functions hold copies of what they need, so
 * they do not depend on the locals of RegisterUnitTemplates.
 */
#include "Mechanics/GridObjects/UnitTemplates.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Log.h"
#include "Engine/World/WorldSprites.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/EnemyGateBlocker.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/GridObjects/UnitAnimators.h"
#include "Mechanics/GridObjects/UnitShapeView.h"
#include "Mechanics/UnitActions/UnitActionTemplates.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <string>

namespace Mechanics {

namespace {

using Engine::Rgba;
using Engine::ShapeKind;

struct Look {
    ShapeKind Shape;
    glm::vec2 Size;
    Rgba Colour;
    Rgba Outline;
    Rgba Label;
};

// Towers are hexagons in cool-to-warm colours by tier, dark numbers on light fills.
Look TowerLook(int tier) {
    static constexpr std::array<std::uint32_t, 12> fills{0xBFE3FF, 0x8CCBFF, 0x5FD3C6, 0x7EDB7A, 0xC6E85A, 0xFFE25A,
                                                         0xFFB347, 0xFF7F6B, 0xF28AD8, 0xB89CFF, 0x8FA2FF, 0xFFD700};
    // The remainder makes colours repeat after twelve tiers: tier 12, power 4096, has the fill of
    // tier 0 again.
    const Rgba fill = Rgba::FromHex(fills[static_cast<std::size_t>(tier) % fills.size()]);
    return {ShapeKind::Hexagon, {0.82f, 0.82f}, fill, Rgba::FromHex(0x1E3A5F), Rgba::FromHex(0x14202B)};
}

// Enemies: a distinct shape per kind in dark, warm colours with white numbers.
Look EnemyLook(EnemyType type) {
    const Rgba white = Rgba::White;
    const Rgba edge = Rgba::FromHex(0x1A0A0A);
    switch (type) {
        case EnemyType::Basic: return {ShapeKind::Circle, {0.74f, 0.74f}, Rgba::FromHex(0xC0392B), edge, white};
        case EnemyType::Tank: return {ShapeKind::Rect, {0.86f, 0.86f}, Rgba::FromHex(0x7B241C), edge, white};
        case EnemyType::Medium: return {ShapeKind::Diamond, {0.84f, 0.84f}, Rgba::FromHex(0xA04000), edge, white};
        case EnemyType::Fast: return {ShapeKind::Triangle, {0.8f, 0.8f}, Rgba::FromHex(0xD35400), edge, white};
        case EnemyType::Crate1: return {ShapeKind::Rect, {0.7f, 0.7f}, Rgba::FromHex(0x8E6E53), edge, white};
        case EnemyType::Crate2: return {ShapeKind::Rect, {0.74f, 0.74f}, Rgba::FromHex(0x7A5C3E), edge, white};
        case EnemyType::Crate3: return {ShapeKind::Rect, {0.78f, 0.78f}, Rgba::FromHex(0x664A2E), edge, white};
        case EnemyType::Crate4: return {ShapeKind::Rect, {0.82f, 0.82f}, Rgba::FromHex(0x523820), edge, white};
        case EnemyType::GateBlocker: return {ShapeKind::Rect, {0.5f, 0.92f}, Rgba::FromHex(0x4D5656), edge, white};
        case EnemyType::Helicopter: return {ShapeKind::Ring, {0.82f, 0.82f}, Rgba::FromHex(0x6C3483), edge, white};
        case EnemyType::SpawnerCrate: return {ShapeKind::Rect, {0.8f, 0.8f}, Rgba::FromHex(0x5B2C6F), Rgba::FromHex(0xF4D03F), white};
        case EnemyType::SpawnThrower: return {ShapeKind::Triangle, {0.88f, 0.88f}, Rgba::FromHex(0x922B21), Rgba::FromHex(0xF4D03F), white};
    }
    // A value outside the cases gets the same look as Basic.
    return {ShapeKind::Circle, {0.74f, 0.74f}, Rgba::FromHex(0xC0392B), edge, white};
}

// Gives the root its renderer and a view that points at it. The view is returned because its
// animator is still unset; the caller adds one and links it.
UnitShapeView& AddShape(Engine::SceneNode& root, const Look& look) {
    auto& shape = root.AddComponent<Engine::ShapeRenderer>();
    shape.Shape = look.Shape;
    shape.Size = look.Size;
    shape.Colour = look.Colour;
    shape.Outline = look.Outline;
    shape.OutlineWidth = 0.05f;
    shape.RingThickness = 0.16f;
    shape.Depth = 2;  // above the cells
    shape.LabelColour = look.Label;
    shape.LabelSize = 0.42f;
    shape.LabelBold = true;
    auto& view = root.AddComponent<UnitShapeView>();
    view.Shape = Engine::Ref<Engine::ShapeRenderer>(shape);
    return view;
}

// The reference returned goes to both the view and the unit component, so the drawing follows the
// same animator that the unit holds.
Engine::Ref<Engine::Animator> AddAnimator(Engine::SceneNode& root, const Engine::AnimatorController& controller) {
    return Engine::Ref<Engine::Animator>(root.AddComponent<Engine::Animator>(controller));
}

}  // namespace

int CoinsRewardForDeath(EnemyType type) {
    // A first level (about twenty plain enemies) pays for half of the cheapest booster; tougher
    // kinds pay more, so later levels buy one every level or two.
    switch (type) {
        case EnemyType::Basic: return 1;
        case EnemyType::Fast: return 2;
        case EnemyType::Medium: return 2;
        case EnemyType::Crate1: return 1;
        case EnemyType::Crate2: return 2;
        case EnemyType::Crate3: return 3;
        case EnemyType::Crate4: return 4;
        case EnemyType::Tank: return 3;
        case EnemyType::GateBlocker: return 3;
        case EnemyType::Helicopter: return 3;
        case EnemyType::SpawnerCrate: return 4;
        case EnemyType::SpawnThrower: return 5;
    }
    // Fallback for a value with no case above, equal to the lowest reward.
    return 1;
}

// A null actions pointer is allowed and yields units without equipment. Tower powers double from 1
// up to the limit: 100 registers 1 to 64, seven prefabs, and a limit below 1 registers none.
UnitTemplateSet RegisterUnitTemplates(Engine::PrefabRegistry& prefabs, int highestTowerPower, const UnitActionTemplates* actions) {
    UnitTemplateSet set;
    // Copies the templates out of the pointer, so the registered functions do not need the
    // caller's object to outlive this call.
    const std::optional<UnitActionTemplates> equipment = actions ? std::optional<UnitActionTemplates>(*actions) : std::nullopt;
    // Loaded once; every unit copies the controller. Data that is missing or refused gives the built-in one.
    const Engine::AnimatorController towerAnimator = LoadUnitAnimator("tower");
    const Engine::AnimatorController enemyAnimator = LoadUnitAnimator("enemy");

    int tier = 0;
    // Power and tier advance together, which keeps the power equal to 2 to the tier: tier 3 is
    // power 8.
    for (int power = 1; power > 0 && power <= highestTowerPower; power *= 2, ++tier) {
        const Look look = TowerLook(tier);
        // The power is part of the prefab's name, such as Units/Tower_8, so each pass registers a
        // different one.
        auto prefab = prefabs.Register(fmt::format("Units/Tower_{0}", power), [power, look, towerAnimator, equipment](Engine::SceneNode& root) {
            UnitShapeView& view = AddShape(root, look);
            view.UnitAnimator = AddAnimator(root, towerAnimator);
            auto& tower = root.AddComponent<Tower>();
            tower.UnitAnimator = view.UnitAnimator;
            tower.SoundOnPlacement = Infrastructure::SoundId::Placement;
            tower.SetTemplatePower(power);
            // Comes last because it is handed the finished tower, with animator, sound and power
            // already set.
            if (equipment) EquipTowerTemplate(root, tower, power, *equipment);
        });
        set.Towers.push_back({prefab, power});
    }

    // Runs over the name table rather than a list of its own, so a type gets a prefab only if it
    // has an entry there.
    for (const auto& entry : EnemyTypeNames.Entries()) {
        const EnemyType type = entry.Value;
        const Look look = EnemyLook(type);
        auto prefab = prefabs.Register(fmt::format("Units/Enemy_{0}", entry.Name), [type, look, enemyAnimator, equipment](Engine::SceneNode& root) {
            UnitShapeView& view = AddShape(root, look);
            view.UnitAnimator = AddAnimator(root, enemyAnimator);
            // The gate blocker needs its own component class; both branches are held as Enemy, so
            // the shared setup below serves either.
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
