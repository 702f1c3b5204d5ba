/*
 * Checks that the registry lists each unit under its own class and its base classes, in creation
 * order, from creation to destruction. The tests create units through BoardWorld and read the
 * lists through Listed, or directly when the list's existence or liveness matters. Removal comes
 * at the end of a frame, so the tests step the runtime before expecting a unit to be gone.
 */
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Mechanics/BoardTestWorld.h"
#include "Mechanics/GridObjects/EnemyGateBlocker.h"

#include <gtest/gtest.h>

using namespace Mechanics;
using BoardTests::BoardWorld;
using Infrastructure::GridObjectRegistry;

namespace {

class GridObjectRegistryTest : public ::testing::Test {
protected:
    // Turns any typed list into base pointers so that all can be compared alike. A missing list
    // and an empty one both give an empty result; tests that must tell them apart call
    // TryGetTypedList themselves.
    template <class T>
    std::vector<GridObjectBase*> Listed() {
        const std::vector<Engine::Ref<T>>* list = nullptr;
        std::vector<GridObjectBase*> out;
        if (!Registry().TryGetTypedList<T>(list)) return out;
        for (const auto& ref : *list) out.push_back(ref.Get());
        return out;
    }
    GridObjectRegistry& Registry() { return World.Get<GridObjectRegistry>(); }
    BoardWorld World;
};

TEST_F(GridObjectRegistryTest, UnitsAreListedUnderEveryClassOfTheirChainInCreationOrder) {
    const std::vector<Engine::Ref<Tower>>* towers = nullptr;
    EXPECT_FALSE(Registry().TryGetTypedList<Tower>(towers)) << "no list before the first tower";
    EXPECT_EQ(towers, nullptr);

    Tower& tower = World.PutTower(0, 0, 2);
    Enemy& enemy = World.PutEnemy(4, 1, 3);
    // The cast relies on PutEnemy building an EnemyGateBlocker for this type.
    auto& gate = static_cast<EnemyGateBlocker&>(World.PutEnemy(6, 2, 5, EnemyType::GateBlocker));
    Tower& second = World.PutTower(1, 3, 8);

    EXPECT_EQ(Listed<Tower>(), (std::vector<GridObjectBase*>{&tower, &second}));
    EXPECT_EQ(Listed<Enemy>(), (std::vector<GridObjectBase*>{&enemy, &gate}));
    EXPECT_EQ(Listed<EnemyGateBlocker>(), (std::vector<GridObjectBase*>{&gate}));
    EXPECT_EQ(Listed<GridObjectBase>(), (std::vector<GridObjectBase*>{&tower, &enemy, &gate, &second}));

    // The list handed out is the live one.
    ASSERT_TRUE(Registry().TryGetTypedList<Tower>(towers));
    World.PutTower(0, 4, 1);
    // Two towers plus the new one, seen through the pointer fetched earlier without another
    // lookup.
    EXPECT_EQ(towers->size(), 3u);
}

TEST_F(GridObjectRegistryTest, AUnitStaysListedWhileDyingAndLeavesAtItsDestruction) {
    Enemy& first = World.PutEnemy(3, 0, 1);
    Enemy& dying = World.PutEnemy(4, 0, 1);
    Enemy& last = World.PutEnemy(5, 0, 1);
    const Engine::Ref<Enemy> ref(dying);
    // Keeps the hit's task alive while the enemy dies; the damage equals its power of 1.
    Engine::Task<int> hit = dying.TakeDamage(1);
    EXPECT_EQ(Listed<Enemy>(), (std::vector<GridObjectBase*>{&first, &dying, &last}));
    World.Runtime.StepUntil([&] { return !ref; }, 100, BoardWorld::Dt);
    // One more frame after the reference has gone empty, so the removal from the lists is
    // certainly done.
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_EQ(Listed<Enemy>(), (std::vector<GridObjectBase*>{&first, &last})) << "order of the others is kept";
    EXPECT_EQ(Listed<GridObjectBase>(), (std::vector<GridObjectBase*>{&first, &last}));
    EXPECT_TRUE(Listed<EnemyGateBlocker>().empty()) << "no gate blocker was ever made";
}

TEST_F(GridObjectRegistryTest, ListsOutliveTheirLastUnitAndDestroyedUnitsReadAsNone) {
    Tower& tower = World.PutTower(1, 1, 4);
    Engine::Destroy(tower.Node());
    const std::vector<Engine::Ref<Tower>>* towers = nullptr;
    ASSERT_TRUE(Registry().TryGetTypedList<Tower>(towers));
    ASSERT_EQ(towers->size(), 1u) << "still listed until the end of the frame";
    EXPECT_FALSE((*towers)[0]) << "but already none";
    World.Runtime.Step(BoardWorld::Dt);
    // Still found although empty, unlike before the first tower, when no list existed.
    ASSERT_TRUE(Registry().TryGetTypedList<Tower>(towers));
    EXPECT_TRUE(towers->empty());
}

TEST_F(GridObjectRegistryTest, ThePreviewTowerIsListedLikeAnyTower) {
    Tower* preview = World.Resolver().SpawnPreviewTower({0.0f, 0.0f, 0.0f}, 4);
    ASSERT_NE(preview, nullptr);
    // A preview stands on no cell, so code walking the tower list can't assume that Cell() is set.
    EXPECT_EQ(preview->Cell(), nullptr);
    EXPECT_EQ(Listed<Tower>(), (std::vector<GridObjectBase*>{preview}));
}

}  // namespace
