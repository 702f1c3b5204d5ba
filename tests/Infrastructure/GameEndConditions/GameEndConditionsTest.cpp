/*
 * Checks how a level is judged as won, lost or still running. The handler takes a set of victory
 * and defeat conditions, initialises them from the container, and on each check asks them in order
 * until one holds. Its tests use a scripted condition that writes its calls into a shared trace,
 * so the order of calls is compared as text. The two real conditions are tested without the
 * handler, one over a turn counter and one over a real board, and both need Init before they can
 * hold.
 */
#include "Engine/Core/Log.h"
#include "Infrastructure/GameEndConditions/EnemyReachedPlayerCondition.h"
#include "Infrastructure/GameEndConditions/GameEndConditionsHandler.h"
#include "Infrastructure/GameEndConditions/RoundPassedCondition.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Mechanics/BoardTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Infrastructure;

namespace {

constexpr const char* EndLine = "[GameEndConditionsHandler] Game ended by condition: ";

// Compares whole lines and counts them, since Contains can tell that a line was logged but not
// that it was logged only once.
int CountLines(const Engine::LogCapture& log, const std::string& text) {
    int count = 0;
    for (const Engine::LogEntry& entry : log.Entries()) count += entry.Text == text ? 1 : 0;
    return count;
}

// A condition that holds when told to and records its Init calls into a shared trace.
class FlagCondition final : public IGameEndCondition {
public:
    // Keeps a reference to the trace, so the string must live as long as calls are made to the
    // condition.
    FlagCondition(std::string name, std::string& trace) : _name(std::move(name)), _trace(trace) {}
    void Init(Engine::Container&) override { _trace += "Init(" + _name + ") "; }
    // Can write to the trace although it is const, because a const method may still change the
    // string behind a reference member.
    bool IsPassed() const override {
        _trace += "Test(" + _name + ") ";
        return Passed;
    }
    bool Passed = false;

private:
    std::string _name;
    std::string& _trace;
};

class GameEndConditionsHandlerTest : public ::testing::Test {
protected:
    std::shared_ptr<FlagCondition> Make(const std::string& name) { return std::make_shared<FlagCondition>(name, Trace); }

    // Declared before Handler, which is built over it and has to be destroyed first.
    Engine::Container Container;
    GameEndConditionsHandler Handler{Container};
    std::string Trace;
    Engine::LogCapture Log;
};

// SetConditions itself calls Init, on victory conditions before defeat ones. Null entries in
// either list are passed over.
TEST_F(GameEndConditionsHandlerTest, InitRunsOverVictoryThenDefeatSkippingEmptyEntries) {
    auto win = Make("win");
    auto lose = Make("lose");
    Handler.SetConditions(GameEndConditionSet({nullptr, win}, {lose, nullptr}));
    EXPECT_EQ(Trace, "Init(win) Init(lose) ");
}

// The trace proves where the search stops: once a condition holds, those after it are not asked.
// With w2 and l both true the result is Victory and l never appears. The null between w1 and w2
// must not end the search.
TEST_F(GameEndConditionsHandlerTest, VictoryIsTestedFirstAndTheFirstPassedConditionDecides) {
    struct Case {
        const char* Name;
        bool Win1, Win2, Lose;
        GameResult Expected;
        const char* Tested;
    };
    const Case cases[] = {
        {"nothing holds", false, false, false, GameResult::Continue, "Test(w1) Test(w2) Test(l) "},
        {"defeat alone", false, false, true, GameResult::Defeat, "Test(w1) Test(w2) Test(l) "},
        {"victory and defeat together", false, true, true, GameResult::Victory, "Test(w1) Test(w2) "},
        {"the first victory stops the search", true, true, true, GameResult::Victory, "Test(w1) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto w1 = Make("w1");
        auto w2 = Make("w2");
        auto l = Make("l");
        w1->Passed = c.Win1;
        w2->Passed = c.Win2;
        l->Passed = c.Lose;
        Handler.SetConditions(GameEndConditionSet({w1, nullptr, w2}, {l}));
        // Removes the Init entries written by SetConditions, leaving only the tests made by the
        // check.
        Trace.clear();
        EXPECT_EQ(Handler.CheckConditions(), c.Expected);
        EXPECT_EQ(Trace, c.Tested);
    }
}

// Logging and judging are separate. The conditions are asked afresh on each check, so the result
// goes from Defeat to Continue and back, but the line is written once for the set. A Continue in
// between does not allow it again; only SetConditions does.
TEST_F(GameEndConditionsHandlerTest, TheEndIsLoggedOncePerSetButReturnedEveryTime) {
    auto lose = Make("lose");
    lose->Passed = true;
    Handler.SetConditions(GameEndConditionSet({}, {lose}));
    EXPECT_EQ(Handler.CheckConditions(), GameResult::Defeat);
    lose->Passed = false;  // a revive cleared the board
    EXPECT_EQ(Handler.CheckConditions(), GameResult::Continue);
    lose->Passed = true;
    EXPECT_EQ(Handler.CheckConditions(), GameResult::Defeat);
    EXPECT_EQ(CountLines(Log, std::string(EndLine) + "Defeat"), 1);

    // A new set logs again.
    Handler.SetConditions(GameEndConditionSet({lose}, {}));
    EXPECT_EQ(Handler.CheckConditions(), GameResult::Victory);
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Info, std::string(EndLine) + "Victory"));
}

// An empty list means that nothing can hold, not that all conditions are met; otherwise a level
// without conditions would be won on the first check.
TEST_F(GameEndConditionsHandlerTest, CleanupAndEmptyListsNeverEndALevel) {
    auto win = Make("win");
    win->Passed = true;
    Handler.SetConditions(GameEndConditionSet({win}, {}));
    Handler.Cleanup();
    EXPECT_EQ(Handler.CheckConditions(), GameResult::Continue);
    EXPECT_TRUE(Handler.VictoryConditions().empty());

    Handler.SetConditions(GameEndConditionSet());
    EXPECT_EQ(Handler.CheckConditions(), GameResult::Continue);
}

TEST_F(GameEndConditionsHandlerTest, TheSetKeepsItsOwnCopiesOfTheLists) {
    auto win = Make("win");
    win->Passed = true;
    GameEndConditionList victory{win};
    const GameEndConditionSet set(victory, {});
    // Emptying the caller's list after the set is built must not take the condition out of the
    // set.
    victory.clear();
    Handler.SetConditions(set);
    EXPECT_EQ(Handler.CheckConditions(), GameResult::Victory);
}

// Ten turns make a round. From round 1, 50 turns end at round 5, turn 10, and 5 is not past the
// target of 5. The 51st turn starts round 6, and the condition holds.
TEST(RoundPassedConditionTest, HoldsOnlyOnceTheRoundIsPastTheTarget) {
    Engine::Container container;
    container.Bind<TurnsAccountant>();
    auto& turns = container.Resolve<TurnsAccountant>();
    RoundPassedCondition condition;
    EXPECT_EQ(condition.targetRound, 5);
    EXPECT_FALSE(condition.IsPassed());  // not initialised: no turns accountant
    condition.Init(container);

    turns.AddRound(1);
    for (int turn = 0; turn < 50; ++turn) turns.AddTurn(1);
    EXPECT_EQ(turns.CurrentRound(), 5);
    EXPECT_EQ(turns.CurrentTurn(), 10);
    EXPECT_FALSE(condition.IsPassed());
    turns.AddTurn(1);
    EXPECT_TRUE(condition.IsPassed());
}

// Init on a container without the binding must not fail. The condition then stays false, and the
// warning tells why such a level does not end by rounds.
TEST(RoundPassedConditionTest, WithoutATurnsAccountantItNeverHoldsAndSaysSo) {
    Engine::LogCapture log;
    Engine::Container empty;
    RoundPassedCondition condition(0);
    condition.Init(empty);
    EXPECT_FALSE(condition.IsPassed());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[RoundPassedCondition] No turns accountant"));
}

// Columns 0 and 1 are the buildable ones: an enemy in column 2 does not count, nor does a tower in
// column 1. One enemy in either column is enough.
TEST(EnemyReachedPlayerConditionTest, HoldsForAnEnemyInTheBuildableColumnsOnly) {
    BoardTests::BoardWorld world;
    EnemyReachedPlayerCondition condition;
    condition.Init(world.Container());
    EXPECT_FALSE(condition.IsPassed());  // no enemy ever registered

    Mechanics::Enemy& far = world.PutEnemy(2, 0, 1);
    world.PutTower(1, 0, 1);
    EXPECT_FALSE(condition.IsPassed());

    Mechanics::Enemy& near = world.PutEnemy(1, 3, 1);
    EXPECT_TRUE(condition.IsPassed());
    // The enemy object still exists but stands on no cell, so the condition must judge by the
    // place on the board and not by the enemy being alive.
    near.Cell()->ClearOccupant();  // off the board, still alive
    EXPECT_FALSE(condition.IsPassed());

    world.PutEnemy(0, 4, 1);
    EXPECT_TRUE(condition.IsPassed());
    (void)far;
}

TEST(EnemyReachedPlayerConditionTest, ADeadEnemyInColumnZeroNoLongerCounts) {
    BoardTests::BoardWorld world;
    EnemyReachedPlayerCondition condition;
    condition.Init(world.Container());
    Mechanics::Enemy& enemy = world.PutEnemy(0, 2, 1);
    EXPECT_TRUE(condition.IsPassed());
    // Forget lets the death run on without being awaited; the three frames give it time to take
    // effect before the condition is asked again.
    enemy.Die().Forget();
    world.Runtime.StepFrames(3, BoardTests::BoardWorld::Dt);
    EXPECT_FALSE(condition.IsPassed());
}

}  // namespace
