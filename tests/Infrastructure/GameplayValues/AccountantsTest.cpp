/*
 * Checks how turns, rounds, score and coins are counted, first on a turn counter alone and then on
 * a board where units die. A recorder writes the counter's events and its analytics call into one
 * string, so a test compares their order as well as their content. The score formula is tested
 * directly and then through deaths, where the round held by the turn counter sets the gain and one
 * death feeds both the level score and the total. Coins come from a reward set on the unit
 * instead. Two tests cover the end of listening, by a dispose call or by destruction.
 */
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"
#include "Infrastructure/Collectors/TotalScore.h"
#include "Infrastructure/Collectors/Wallet.h"
#include "Infrastructure/GameplayValues/CoinsAccountant.h"
#include "Infrastructure/GameplayValues/ScoreAccountant.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Mechanics/BoardTestWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace Infrastructure;

namespace {

// The turn counter's events and its analytics calls, in the order they came:
// "Round rounds_up(4) Turn New(1)".
class TurnsRecorder final : public IAnalyticsService {
public:
    void Listen(TurnsAccountant& turns) {
        turns.OnRoundChanged.Add([this] { Append("Round"); });
        turns.OnTurnChanged.Add([this] { Append("Turn"); });
        turns.OnSetNewTurn.Add([this](int turn) { Append("New(" + std::to_string(turn) + ")"); });
    }
    void RoundsUp(int currentRound, EventId eventId) override {
        // The event is logged by its name and the new round, so a wrong event id and a wrong round
        // both show up in the compared string.
        Append(std::string(EventIdNames().Name(eventId)) + "(" + std::to_string(currentRound) + ")");
    }
    void Init() override {}
    void LevelStatus(EventId, int) override {}
    void NewEvent(EventId) override {}
    void BoosterClick(std::string_view, float, EventId) override {}
    void AddBoosterByCoin(std::string_view, EventId) override {}
    void AddBoosterByAds(std::string_view, EventId) override {}
    // The space goes before every entry but the first, so the expected strings carry no trailing
    // space.
    void Append(const std::string& event) { Events += Events.empty() ? event : " " + event; }
    std::string Events;
};

class TurnsAccountantTest : public ::testing::Test {
protected:
    TurnsAccountantTest() { Recorder.Listen(Turns); }

    // Brings the counter to a round and turn through its own operations.
    void ReachTurn(int round, int turn) {
        Turns.Reset();
        Turns.AddRound(round);
        if (turn > 0) Turns.AddTurn(turn);
        Recorder.Events.clear();
    }

    TurnsRecorder Recorder;
    // Declared after Recorder because it is given the recorder's address, and members are built in
    // this order and destroyed in reverse.
    TurnsAccountant Turns{&Recorder};
};

TEST_F(TurnsAccountantTest, StartsAtTurnZeroOfRoundZeroWithTenTurnsARound) {
    EXPECT_EQ(Turns.CurrentTurn(), 0);
    EXPECT_EQ(Turns.CurrentRound(), 0);
    EXPECT_EQ(Turns.TurnsPerRound(), 10);
}

TEST_F(TurnsAccountantTest, AddTurnRollsOverAfterTheTenthTurnWithItsEventsInOrder) {
    struct Case {
        const char* Name;
        int Round, Turn, Amount;
        int ExpectedTurn, ExpectedRound;
        const char* Events;
    };
    // A turn above 10 becomes turn 1 of the next round, and the excess is dropped. From turn 5,
    // adding 25 gives 30, which still lands on turn 1 of round 2 and not on turn 10 of a later
    // round. On a rollover the round event and the analytics call come before the turn events.
    const Case cases[] = {
        {"turn 10 of round 3", 3, 10, 1, 1, 4, "Round rounds_up(4) Turn New(1)"},
        {"turn 9", 3, 9, 1, 10, 3, "Turn New(10)"},
        {"a large excess adds one round only", 1, 5, 25, 1, 2, "Round rounds_up(2) Turn New(1)"},
        {"the first turn of round 1", 1, 0, 1, 1, 1, "Turn New(1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ReachTurn(c.Round, c.Turn);
        Turns.AddTurn(c.Amount);
        EXPECT_EQ(Turns.CurrentTurn(), c.ExpectedTurn);
        EXPECT_EQ(Turns.CurrentRound(), c.ExpectedRound);
        EXPECT_EQ(Recorder.Events, c.Events);
    }
}

TEST_F(TurnsAccountantTest, AddRoundAndResetRaiseNoRoundChange) {
    Recorder.Events.clear();
    Turns.AddRound(1);
    EXPECT_EQ(Turns.CurrentRound(), 1);
    EXPECT_EQ(Recorder.Events, "Turn New(0)");

    // Starts from a turn and a round that are not zero, so the reset has something to clear.
    ReachTurn(4, 7);
    Turns.Reset();
    EXPECT_EQ(Turns.CurrentTurn(), 0);
    EXPECT_EQ(Turns.CurrentRound(), 0);
    EXPECT_EQ(Recorder.Events, "Turn New(0)");
}

TEST_F(TurnsAccountantTest, PlayerTurnsOneToTenAreRoundOneAndTheEleventhOpensRoundTwo) {
    // As the turn loop counts: the round moves from 0 to 1 before the first turn.
    Turns.AddRound(1);
    for (int turn = 1; turn <= 10; ++turn) Turns.AddTurn(1);
    EXPECT_EQ(Turns.CurrentRound(), 1);
    // The opening AddRound raises no round event, and ten single turns end exactly at the limit,
    // so the log has no "Round" until the eleventh.
    EXPECT_EQ(Recorder.Events.find("Round"), std::string::npos);
    Turns.AddTurn(1);
    EXPECT_EQ(Turns.CurrentTurn(), 1);
    EXPECT_EQ(Turns.CurrentRound(), 2);
}

TEST(ScoreFormulaTest, GainIsStartPowerTimesRoundThirdAtLeastOneTimesTen) {
    struct Case {
        int Power, Round, Gain;
    };
    // The round is divided by three as an integer and raised to at least 1. Power 4 at round 7
    // gives 4 * 2 * 10 = 80, at round 5 it gives 4 * 1 * 10 = 40, and round 0 pays like round 3.
    // Power 0 pays nothing at any factor.
    const Case cases[] = {
        {4, 0, 40}, {4, 1, 40},  {4, 2, 40},   {4, 3, 40},   {4, 4, 40}, {4, 5, 40}, {4, 6, 80}, {4, 7, 80},
        {4, 8, 80}, {4, 9, 120}, {4, 10, 120}, {4, 11, 120}, {2, 7, 40}, {1, 0, 10}, {0, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("power " + std::to_string(c.Power) + " round " + std::to_string(c.Round));
        EXPECT_EQ(ScoreAccountant::CalculateScoreGain(c.Power, c.Round), c.Gain);
    }
}

TEST(ScoreFormulaTest, AGainTooLargeForAnIntSaturatesInsteadOfWrapping) {
    // The exact gain would be 2,000,000,000 * 10 * 10, far above INT_MAX, so the result is held at
    // the limit.
    EXPECT_EQ(ScoreAccountant::CalculateScoreGain(2'000'000'000, 30), INT_MAX);
}

// Deaths on a real board: the score and the coins listen to the static death event.
class DeathPayoutTest : public ::testing::Test {
protected:
    // The coins accountant is started by an explicit call, while the score accountant listens from
    // its construction.
    DeathPayoutTest() { Payout.Initialize(); }

    // The result of Die is dropped rather than waited for, so a few frames are stepped to let the
    // death run before the test reads any counts.
    void Kill(Mechanics::GridObjectBase& unit) {
        unit.Die().Forget();
        World.Runtime.StepFrames(3, BoardTests::BoardWorld::Dt);
    }

    Engine::PreferenceStore Store;
    // Built right after the store it refers to and before the counters below, so the preferences
    // are already redirected when those are constructed.
    Engine::ScopedPrefs Prefs{Store};
    BoardTests::BoardWorld World;
    TotalScore Total;
    Wallet Coins;
    TurnsAccountant Turns;
    // Holds on to the turn counter and the total, so both have to be declared above it.
    ScoreAccountant Score{Turns, Total};
    CoinsAccountant Payout{Coins};
};

TEST_F(DeathPayoutTest, ADeathPaysItsStartPowerAtTheRoundOfDeathIntoLevelAndTotalScore) {
    std::string events;
    Score.OnScoreChanged.Add([&] { events += "Changed "; });
    Score.OnSetNewScore.Add([&](int score) { events += "New(" + std::to_string(score) + ") "; });

    // The start power is 2, and round 7 gives a factor of 2, so the gain is 2 * 2 * 10 = 40.
    // Counting the 16 set below would give 320.
    Mechanics::Enemy& enemy = World.PutEnemy(6, 0, 2);
    enemy.SetTemplatePower(16);  // the power it has left does not count
    Turns.AddRound(7);
    Kill(enemy);

    EXPECT_EQ(Score.CurrentScore(), 40);
    EXPECT_EQ(Total.CurrentCount(), 40);
    EXPECT_EQ(events, "Changed New(40) ");

    Turns.Reset();
    // Power 4 at factor 1 adds another 40. Both scores reach 80 because resetting the turns does
    // not touch the score.
    Kill(World.PutTower(0, 1, 4));  // towers pay too, round 0 counts as 1
    EXPECT_EQ(Score.CurrentScore(), 80);
    EXPECT_EQ(Total.CurrentCount(), 80);
}

TEST_F(DeathPayoutTest, ResetClearsTheLevelScoreSilentlyAndKeepsTheTotal) {
    Kill(World.PutEnemy(6, 0, 3));
    int raised = 0;
    // Subscribed after the kill, so the kill's own score event is not counted and any raise would
    // come from the reset.
    Score.OnSetNewScore.Add([&](int) { ++raised; });
    Score.Reset();
    EXPECT_EQ(Score.CurrentScore(), 0);
    EXPECT_EQ(raised, 0);
    // Power 3 at round 0 paid 3 * 1 * 10 = 30, which stays in the total.
    EXPECT_EQ(Total.CurrentCount(), 30);
}

TEST_F(DeathPayoutTest, CoinsFollowEachUnitsRewardAndStopAfterDispose) {
    Mechanics::Enemy& rich = World.PutEnemy(6, 0, 1);
    rich.CoinsRewardForDeath = 5;
    Mechanics::Enemy& poor = World.PutEnemy(6, 1, 1);
    poor.CoinsRewardForDeath = 0;
    Kill(rich);
    Kill(poor);
    EXPECT_EQ(Coins.CurrentCount(), 5);

    // After this the third death must add nothing. If the accountant still listened, its reward of
    // 7 would bring the wallet to 12.
    Payout.Dispose();
    Mechanics::Enemy& late = World.PutEnemy(6, 2, 1);
    late.CoinsRewardForDeath = 7;
    Kill(late);
    EXPECT_EQ(Coins.CurrentCount(), 5);
}

TEST(ScoreAccountantLifetimeTest, AGoneAccountantNoLongerListensToDeaths) {
    Engine::PreferenceStore store;
    Engine::ScopedPrefs prefs{store};
    BoardTests::BoardWorld world;
    TotalScore total;
    TurnsAccountant turns;
    { ScoreAccountant score(turns, total); }
    world.PutEnemy(6, 0, 2).Die().Forget();
    world.Runtime.StepFrames(3, BoardTests::BoardWorld::Dt);
    // The accountant's block has ended before the enemy dies. One that still listened would have
    // paid 2 * 1 * 10 = 20 into the total.
    EXPECT_EQ(total.CurrentCount(), 0);
}

}  // namespace
