// The first level of the catalogue played headless from its first enemy phase to its end, the
// player's actions made as scripted touches on the board.
#include "Engine/Core/Log.h"
#include "Infrastructure/Collectors/Wallet.h"
#include "Infrastructure/StateMachines/GameplayMachine/LevelWorld.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Support/LevelMoves.h"

#include <gtest/gtest.h>

using namespace Infrastructure;
using LevelTests::LevelWorld;

namespace {

// The level is fetched once per test and started by the test body, not by the fixture, so the log
// capture is already in place when play begins.
class FirstLevelTest : public ::testing::Test {
protected:
    FirstLevelTest() : Level(LevelTests::FirstLevel()) {}

    // The counters only grow, so this stays true once one of the three states has been entered.
    bool Ended() {
        return World.State<LevelTests::WinState>().Entered + World.State<LevelTests::DefeatState>().Entered +
                   World.State<LevelTests::LoseState>().Entered >
               0;
    }
    // Waits for the next player phase, or the end of the level; false when neither came.
    bool NextPlayerPhaseOrEnd() {
        // The end is tested first, so no further player phase is needed once it has come. The
        // inner wait also asks that the interactor listens, because a touch made earlier in the
        // phase would be lost.
        return World.StepUntil([&] { return Ended() || (World.InPlayerPhase() && World.WaitForPlayerPhase(1)); }, 4000);
    }
    void Defend() {
        // A fatal failure returns only from this function. The test's loop goes on, bounded by its
        // own cap on actions.
        if (!TestSupport::Defend(World)) FAIL() << "no move left on " << World.Board();
    }
    void Neglect() { TestSupport::Neglect(World); }
    bool EnemyAtThePlayer() {
        // Columns 0 and 1 are the player's side of the board; an enemy in either one counts, in
        // whatever row.
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < World.Field().Rows(); ++y)
                if (dynamic_cast<Mechanics::Enemy*>(World.Cell(x, y).Occupant())) return true;
        return false;
    }

    LevelWorld World;
    LevelConfigPtr Level;
    Engine::LogCapture Log;
};

TEST_F(FirstLevelTest, DefendingEveryRowWinsOnceTheTargetRoundIsPassed) {
    World.StartLevel(Level);
    int actions = 0;
    while (actions < 40) {
        ASSERT_TRUE(NextPlayerPhaseOrEnd()) << World.TurnAndRound() << " " << World.Board();
        if (Ended()) break;
        Defend();
        ++actions;
    }
    // The loop also stops after 40 actions without an end, so the outcome has to be checked here.
    ASSERT_EQ(World.State<LevelTests::WinState>().Entered, 1) << World.Board();
    EXPECT_EQ(World.State<LevelTests::DefeatState>().Entered, 0);
    // Actions 1 to 10 fall in round 1 and 11 to 20 in round 2. The next player phase would be turn
    // 1 of round 3, and the win comes before an action is made in it, hence "1/3" below.
    EXPECT_EQ(actions, 20) << "ten turns a round, two rounds to pass";
    EXPECT_EQ(World.TurnAndRound(), "1/3");
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Info, "[GameplayState] Victory"));
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Info, "[GameEndConditionsHandler] Game ended by condition: Victory"));
    EXPECT_GT(World.Score().CurrentScore(), 0) << "enemies fell to the towers";
    // Every plain enemy felled pays a coin: about half of the cheapest booster for a first win.
    const int coins = World.Get<Wallet>().CurrentCount();
    RecordProperty("CoinsEarned", coins);
    EXPECT_GE(coins, 12);
    EXPECT_LE(coins, 25);
    EXPECT_EQ(World.Screen().TurnsText->GetText(), "Turn: 1/10");
    EXPECT_EQ(World.Screen().RoundText->GetText(), "3");
    EXPECT_FALSE(World.Gameplay().IsLevelRunning());
}

TEST_F(FirstLevelTest, LeavingRowsOpenLetsAnEnemyThroughAndTheLevelIsLost) {
    World.StartLevel(Level);
    int actions = 0;
    while (actions < 40) {
        ASSERT_TRUE(NextPlayerPhaseOrEnd()) << World.TurnAndRound() << " " << World.Board();
        if (Ended()) break;
        Neglect();
        ++actions;
    }
    // Ended also accepts LoseState, so this line tells a defeat that can still be revived from a
    // final loss.
    ASSERT_EQ(World.State<LevelTests::DefeatState>().Entered, 1) << World.Board();
    EXPECT_EQ(World.State<LevelTests::WinState>().Entered, 0);
    EXPECT_TRUE(EnemyAtThePlayer()) << World.Board();
    EXPECT_LT(actions, 20) << "lost before the target round";
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Info, "[GameplayState] Defeat"));
    EXPECT_FALSE(World.Gameplay().IsLevelRunning());
}

}  // namespace
