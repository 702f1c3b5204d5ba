/*
 * Checks what follows when a spawner crate dies, and how a power-up reaches the next tower. The
 * crate tests place units in an ActionsWorld, deal the deadly damage, let the world finish and
 * settle, then compare the board as text. The power-up tests put a hand-controlled flight under
 * PowerUpMediator, so they can look at NextTowerPowerModel both before and after the landing.
 * OnDied and PowerUpMediator::Instance are static and thus shared between tests, which is why the
 * subscriptions and mediators live in local scopes.
 */
#include "Engine/Core/Log.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/PowerUps/IPowerUpFlight.h"
#include "Infrastructure/PowerUps/PowerUpMediator.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/GridDestroyer.h"
#include "Mechanics/UnitActions/ActionsWorld.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

using namespace Mechanics;
using ActionTests::ActionsWorld;

namespace {

// One row of the board as ActionsWorld writes it.
std::string Row(ActionsWorld& world, int row) {
    std::stringstream board(world.Board());
    std::string line;
    // Each getline overwrites the last result, so row 2 takes three reads and keeps the third. The
    // row asked for must exist on the board.
    for (int y = 0; y <= row; ++y) std::getline(board, line, '|');
    const auto first = line.find_first_not_of(' ');
    const auto last = line.find_last_not_of(' ');
    // Trims the blanks around the '|' separators, so the expected strings need none at their ends.
    return line.substr(first, last - first + 1);
}

struct CrateCase {
    const char* Name;
    bool BasicRule;
    std::vector<int> Taken;  // columns of row 2 that hold a blocker of power 9 before the crate dies
    const char* After;       // row 2 once the crate has died
};
// GoogleTest finds this by argument type and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const CrateCase& c, std::ostream* os) { *os << c.Name; }

class SpawnerCrateDeath : public ::testing::TestWithParam<CrateCase> {};

TEST_P(SpawnerCrateDeath, LeavesItsBasicEnemiesWhereThereIsRoom) {
    const CrateCase& c = GetParam();
    ActionsWorld world;
    if (c.BasicRule) world.TrackLevelWithBasicRule(2);
    // The blockers stand before the crate is hit, since free cells matter at the moment of its
    // death.
    for (int x : c.Taken) world.PutEnemy(x, 2, 9);
    Enemy& crate = world.PutEnemy(5, 2, 3, EnemyType::SpawnerCrate);
    // Captured from here on, so messages from setting up the board don't count.
    Engine::LogCapture log;
    Engine::Task<int> kill = crate.TakeDamage(3);
    ASSERT_TRUE(world.Finish(kill));
    world.Settle();
    EXPECT_EQ(Row(world, 2), c.After);
    // Comparing the two flags checks both ways: the warning must appear without the rule and must
    // be absent with it.
    EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "The level has no Basic spawn rule"), !c.BasicRule);
}

// Columns count from 0 and the crate stands in column 5. With room, the enemies take columns 4 and
// 5; with 4 taken they take 5 and 6; with 4 and 6 both taken only column 5 gets one.
INSTANTIATE_TEST_SUITE_P(Table, SpawnerCrateDeath,
                         ::testing::Values(CrateCase{"RoomOnThePlayersSide", true, {}, ". . . . e2 e2 . . ."},
                                           CrateCase{"PlayersSideTakenSoBehind", true, {4}, ". . . . e9 e2 e2 . ."},
                                           CrateCase{"BothSidesTakenOnlyItsCell", true, {4, 6}, ". . . . e9 e2 e9 . ."},
                                           CrateCase{"NoBasicRuleSpawnsNothingAndStillDies", false, {}, ". . . . . . . . ."}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SpawnerCrateDeathTest, ACrateDiesOnceHoweverOftenItIsHit) {
    ActionsWorld world;
    world.TrackLevelWithBasicRule(2);
    Enemy& crate = world.PutEnemy(5, 2, 3, EnemyType::SpawnerCrate);
    int deaths = 0;
    // The event is static and reports every grid object, so a count of 1 also means that neither
    // spawned enemy died.
    Engine::ScopedConnection counting = GridObjectBase::OnDied.Subscribe([&](GridObjectBase&) { ++deaths; });
    // The second hit lands while the first is still flashing, the third on the dying crate.
    Engine::Task<int> first = crate.TakeDamage(3);
    // Started before the first hit is finished, so both tasks run together; both must still
    // complete, or a caller awaiting the later hit would hang.
    Engine::Task<int> second = crate.TakeDamage(3);
    ASSERT_TRUE(world.Finish(first));
    ASSERT_TRUE(world.Finish(second));
    world.Settle();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Row(world, 2), ". . . . e2 e2 . . .");
}

TEST(SpawnerCrateDeathTest, AFailingDeathListenerKeepsNoOtherFromTheDeath) {
    ActionsWorld world;
    world.TrackLevelWithBasicRule(2);
    // Subscribed before the crate exists, so it is called first.
    Engine::ScopedConnection failing =
        GridObjectBase::OnDied.Subscribe([](GridObjectBase&) { throw std::runtime_error("listener broke"); });
    Enemy& crate = world.PutEnemy(5, 2, 3, EnemyType::SpawnerCrate);
    Engine::LogCapture log;
    Engine::Task<int> kill = crate.TakeDamage(3);
    ASSERT_TRUE(world.Finish(kill));
    world.Settle();
    // The exception has to end up in the log rather than in the kill task, and the enemies below
    // show that the crate's own death handling still ran.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "listener broke"));
    EXPECT_EQ(Row(world, 2), ". . . . e2 e2 . . .");
}

// A crate's death can put new enemies on the board during the clearing, so removing just the three
// units placed here isn't enough: all 45 cells must end empty.
TEST(SpawnerCrateDeathTest, ClearingTheBoardAlsoClearsWhatTheCratesLeaveBehind) {
    ActionsWorld world;
    world.TrackLevelWithBasicRule(2);
    world.PutEnemy(5, 2, 3, EnemyType::SpawnerCrate);
    world.PutEnemy(7, 0, 3, EnemyType::SpawnerCrate);
    world.PutEnemy(3, 4, 4);
    GridDestroyer destroyer(world.Field());
    Engine::Task<> clearing = destroyer.DestroyAllEnemies();
    ASSERT_TRUE(world.Finish(clearing, 2000));
    world.Settle();
    EXPECT_EQ(world.Board(), ". . . . . . . . . | . . . . . . . . . | . . . . . . . . . | . . . . . . . . . | . . . . . . . . .");
}

// A flight that lands when the test says so.
class HeldFlight final : public Infrastructure::IPowerUpFlight {
public:
    // One entry for each Fly call, in call order; the size tells how many flights were started.
    std::vector<Engine::TaskCompletionSource<void>> Landings;
    Engine::Task<> Fly(std::optional<glm::vec3>, std::optional<glm::vec3>) override {
        Landings.emplace_back();
        return Landings.back().GetTask();
    }
};

struct PowerUpCase {
    const char* Name;
    int StartPower;
    // A number of doublings, not a factor: power 2 with Amount 2 goes 2, 4, 8.
    int Amount;
    int Expected;
};
void PrintTo(const PowerUpCase& c, std::ostream* os) { *os << c.Name; }

class PowerUpMediatorTable : public ::testing::TestWithParam<PowerUpCase> {};

TEST_P(PowerUpMediatorTable, DoublesTheNextTowerOnceTheSpriteHasLanded) {
    const PowerUpCase& c = GetParam();
    ActionsWorld world;  // a runtime for the tasks
    HeldFlight flight;
    NextTowerPowerModel model;
    model.SetPower(c.StartPower);
    Infrastructure::PowerUpMediator mediator(flight, model);
    EXPECT_EQ(Infrastructure::PowerUpMediator::Instance, &mediator);
    Engine::Task<> powerUp = mediator.DoPowerUpAsync(std::nullopt, std::nullopt, c.Amount);
    EXPECT_EQ(model.CurrentPower(), c.StartPower);  // still in flight
    ASSERT_EQ(flight.Landings.size(), 1u);
    // No frame is stepped between the landing and the checks, so the rest of the power-up must run
    // inside this call.
    flight.Landings[0].TrySetResult();
    EXPECT_TRUE(powerUp.IsCompleted());
    EXPECT_EQ(model.CurrentPower(), c.Expected);
}

// In the last case doubling 128 would give 256, but the power stays at 128.
INSTANTIATE_TEST_SUITE_P(Table, PowerUpMediatorTable,
                         ::testing::Values(PowerUpCase{"OneDoublingOfFour", 4, 1, 8}, PowerUpCase{"TwoDoublingsOfTwo", 2, 2, 8},
                                           PowerUpCase{"CappedAtTheTop", 128, 1, 128}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A booster's power-up whose level ends during the flight grants nothing to the next level.
TEST(PowerUpMediatorTest, ALevelEndedDuringTheFlightGrantsNothing) {
    ActionsWorld world;
    HeldFlight flight;
    NextTowerPowerModel model;
    model.SetPower(4);
    Infrastructure::PowerUpMediator mediator(flight, model);
    Engine::CancellationSource level;
    Engine::Task<> powerUp = mediator.DoPowerUpAsync(std::nullopt, std::nullopt, 1, level.Token());
    // Cancelled while the flight is pending. The landing still comes, so the power-up task must
    // complete, yet the power stays 4 instead of becoming 8.
    level.Cancel();
    ASSERT_EQ(flight.Landings.size(), 1u);
    flight.Landings[0].TrySetResult();
    EXPECT_TRUE(powerUp.IsCompleted());
    EXPECT_EQ(model.CurrentPower(), 4);
}

TEST(PowerUpMediatorTest, TheInstanceGoesWithItsMediator) {
    HeldFlight flight;
    NextTowerPowerModel model;
    {
        Infrastructure::PowerUpMediator mediator(flight, model);
        EXPECT_EQ(Infrastructure::PowerUpMediator::Instance, &mediator);
    }
    // The inner scope has destroyed the mediator, and Instance must not keep pointing at it.
    EXPECT_EQ(Infrastructure::PowerUpMediator::Instance, nullptr);
}

}  // namespace
