// A power-up crate killed on the shipped board: its star flies to the spawn button, then the next
// tower's power doubles.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Tasks/Task.h"
#include "Infrastructure/EnemySpawnService/IEnemySpawner.h"
#include "Infrastructure/PowerUps/PowerUpMediator.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/GridObjects/GridObjectInitializationData.h"

#include <gtest/gtest.h>

namespace {

using namespace Mechanics;
using FlowTests::GameWorld;

// Goes through the game's own provider and spawner, so the crate is built from the registered
// template. Returns nullptr if Crate2 has none, which the test asserts against.
GridObjectBase* PutCrate(GameWorld& world, int x, int y) {
    Engine::Prefab crate;
    if (!world.Get<Infrastructure::EnemyPrefabProvider>().TryGetPrefab(EnemyType::Crate2, crate)) return nullptr;
    return world.Get<Infrastructure::IEnemySpawner>().Spawn(world.Cell(x, y), EnemyInitializationData(2, EnemyType::Crate2), *crate);
}

TEST(PowerUpCrateFlowTest, AKilledCrateDoublesTheNextTowerWhenItsStarLands) {
    GameWorld world;
    ASSERT_TRUE(world.StartFirstLevelFromMenu());
    EXPECT_NE(Infrastructure::PowerUpMediator::Instance, nullptr);
    auto& next = world.Get<NextTowerPowerModel>();
    ASSERT_EQ(next.CurrentPower(), 1);
    GridObjectBase* crate = PutCrate(world, 4, 2);
    ASSERT_NE(crate, nullptr);
    // Damage equal to its whole power kills the crate in one hit. The task is left to run by
    // itself while the world is stepped.
    crate->TakeDamage(crate->Power()).Forget();
    world.Step(5);
    EXPECT_EQ(next.CurrentPower(), 1) << "the star is still on its way";
    // Waits for the doubling from 1 to 2 within a limit, so the test doesn't depend on the exact
    // length of the flight.
    ASSERT_TRUE(world.StepUntil([&] { return next.CurrentPower() == 2; }, 180));
}

}  // namespace
