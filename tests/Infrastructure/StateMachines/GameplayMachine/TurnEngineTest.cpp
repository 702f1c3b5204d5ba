#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/GameEndConditions/GameEndConditionsHandler.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/StateMachines/GameplayMachine/LevelWorld.h"
#include "Infrastructure/UI/Screens/LevelInfoPopup.h"
#include "Infrastructure/UI/Screens/RoundChangePopup.h"
#include "Mechanics/GridInteractions/GridInteractor.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/Tower.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Infrastructure;
using LevelTests::LevelWorld;

namespace {

// These two lines count enemy phases. "Started" is logged at the phase's first step, after a short
// wait, and not on entry.
constexpr const char* PhaseStarted = "[EnemyTurn] Unit phase started.";
constexpr const char* PhaseCompleted = "[EnemyTurn] Unit phase completed.";

// Compares the whole text, not a part of it. The capture lasts for the whole test, so counts add
// up over several levels and some tests compare with an earlier count.
int CountLines(const Engine::LogCapture& log, const std::string& text) {
    int count = 0;
    for (const Engine::LogEntry& entry : log.Entries()) count += entry.Text == text ? 1 : 0;
    return count;
}

// A level without enemies and without end conditions, unless a test adds them.
std::shared_ptr<LevelConfigData> QuietLevel(std::string id = "Quiet") {
    auto level = std::make_shared<LevelConfigData>();
    level->LevelId = std::move(id);
    // Emplaced without entries: the condition sets are present but empty, so the level neither
    // wins nor loses by itself.
    level->VictoryConditions.emplace();
    level->DefeatConditions.emplace();
    // The defeat test depends on this 2: one used revive leaves one, two leave none.
    level->Limits = {{LevelLimitType::ReviveAttempts, 2}};
    return level;
}

// A condition a test switches on and off; counts how often it was tested.
class SwitchCondition final : public IGameEndCondition {
public:
    void Init(Engine::Container&) override {}
    bool IsPassed() const override {
        // Counting inside a const method needs the mutable field. The count shows whether the loop
        // asked at all, which the result alone cannot.
        ++Tests;
        return Passed;
    }
    bool Passed = false;
    mutable int Tests = 0;
};

// World is declared before Log, so the capture starts after the world is built and ends before it
// is torn down.
class TurnEngineTest : public ::testing::Test {
protected:
    // The time scale is global and outlives the world, so a test that changed it would otherwise
    // slow or speed up the next one.
    ~TurnEngineTest() override { Engine::Time::SetTimeScale(1.0f); }

    Mechanics::GridInteractor& Interactor() { return static_cast<Mechanics::GridInteractor&>(World.Get<Mechanics::IGridInteractor>()); }

    // Joins the three labels in the order round, turn, score, for example "1 | Turn: 3/10 | Score:
    // 0".
    std::string Hud() {
        GameplayScreen& screen = World.Screen();
        return screen.RoundText->GetText() + " | " + screen.TurnsText->GetText() + " | " + screen.ScoreText->GetText();
    }
    template <class TPopup>
    bool PopupShown() {
        return World.PopupShown<TPopup>();
    }
    std::string Turn() { return World.TurnAndRound(); }

    // The player phase has begun and listens for the one action.
    bool WaitForPlayer(int frames = 2000) { return World.WaitForPlayerPhase(frames); }
    // A fixed strategy: a tower on the first free player cell, else upgrade a tower of the next power.
    void Act() {
        // The player's cells are columns 0 and 1, scanned down the first column and then the
        // second. The return ends both loops after one tap, as a turn takes one action.
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < World.Field().Rows(); ++y)
                if (World.Cell(x, y).IsEmpty()) return World.Tap(x, y);
        // Reached when both columns are full. If the next power is 2, the first unit of power 2
        // gets the tap.
        const int power = World.Get<Mechanics::NextTowerPowerModel>().CurrentPower();
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < World.Field().Rows(); ++y)
                if (auto* unit = World.Cell(x, y).Occupant(); unit && unit->Power() == power) return World.Tap(x, y);
        // FAIL leaves only this helper. In PlayTurn the wait for the enemy phase then fails as
        // well and ends that helper too.
        FAIL() << "no action left on " << World.Board();
    }
    // One player turn: wait for the phase, act, and wait for the enemy phase it starts.
    void PlayTurn() {
        ASSERT_TRUE(WaitForPlayer()) << Turn();
        Act();
        // 100 frames are about 1.7 s, well over the 0.2 s that pass between the action and the
        // enemy phase at normal speed.
        ASSERT_TRUE(World.StepUntil([&] { return World.InEnemyPhase(); }, 100)) << Turn();
    }
    // Replaces the level's conditions, as a test of the loop needs them.
    void SetConditions(GameEndConditionList victory, GameEndConditionList defeat) {
        // Call it after StartLevel, which installs the level's own conditions and would overwrite
        // these.
        World.Get<GameEndConditionsHandler>().SetConditions(GameEndConditionSet(victory, defeat));
    }

    LevelWorld World;
    Engine::LogCapture Log;
};

TEST_F(TurnEngineTest, TheCourseOfALevelTurnByTurn) {
    int roundChanges = 0;
    // Subscribed before the start, so a change raised while the level opens would be counted too.
    World.Turns().OnRoundChanged.Add([&] { ++roundChanges; });
    World.StartLevel(QuietLevel("Meadow"));

    // Level preparation: nothing counted, the level popup up before any phase.
    EXPECT_EQ(Turn(), "0/0");
    // The turn machine was reset and stays without a state while the level popup is up.
    EXPECT_EQ(World.TurnMachine().CurrentState(), nullptr);
    ASSERT_TRUE(PopupShown<LevelInfoPopup>());
    EXPECT_EQ(World.Get<IScreenService>().GetScreen<LevelInfoPopup>()->LevelNameText->GetText(), "Meadow");
    // Under the level popup the HUD already says where the level stands, and shows no phase.
    EXPECT_EQ(Hud(), "0 | Turn: 0/10 | Score: 0");
    for (const TurnPanelEntry& panel : World.Screen().turnPanels) EXPECT_FALSE(panel.Panel->ActiveSelf());

    // The first enemy phase runs in round 0.
    ASSERT_TRUE(World.StepUntil([&] { return World.InEnemyPhase(); }));
    EXPECT_FALSE(PopupShown<LevelInfoPopup>());
    EXPECT_EQ(Hud(), "0 | Turn: 0/10 | Score: 0");

    // The first player-phase start: turn 1 of round 1, announced before the player can act.
    ASSERT_TRUE(World.StepUntil([&] { return PopupShown<RoundChangePopup>(); }));
    EXPECT_EQ(Turn(), "1/1");
    EXPECT_EQ(World.Get<IScreenService>().GetScreen<RoundChangePopup>()->RoundText->GetText(), "Round 1");
    EXPECT_FALSE(World.InPlayerPhase());
    EXPECT_EQ(Hud(), "1 | Turn: 1/10 | Score: 0") << "the round badge agrees with the round popup";
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_FALSE(PopupShown<RoundChangePopup>());
    EXPECT_EQ(Hud(), "1 | Turn: 1/10 | Score: 0");
    // The phase of round 0 has ended before the player's first turn.
    EXPECT_EQ(CountLines(Log, PhaseCompleted), 1);

    // Turns 1 to 10 are round 1; the enemy phase after each leaves the count alone.
    for (int turn = 1; turn <= 10; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(WaitForPlayer());
        EXPECT_EQ(Turn(), std::to_string(turn) + "/1");
        EXPECT_EQ(Hud(), "1 | Turn: " + std::to_string(turn) + "/10 | Score: 0");
        Act();
        // The tap only starts the player's closing wait; the enemy phase comes some frames later.
        ASSERT_TRUE(World.StepUntil([&] { return World.InEnemyPhase(); }, 100));
        EXPECT_EQ(Turn(), std::to_string(turn) + "/1");
        EXPECT_FALSE(PopupShown<RoundChangePopup>());
    }
    // Still 0 after ten turns: going from round 0 to round 1 at the opening does not raise the
    // event.
    EXPECT_EQ(roundChanges, 0);

    // The start after turn 10 opens round 2 with its popup.
    ASSERT_TRUE(World.StepUntil([&] { return PopupShown<RoundChangePopup>(); }));
    // The turn count runs from 1 to 10 and starts again at 1 as the round goes up.
    EXPECT_EQ(Turn(), "1/2");
    EXPECT_EQ(roundChanges, 1);
    EXPECT_EQ(World.Get<IScreenService>().GetScreen<RoundChangePopup>()->RoundText->GetText(), "Round 2");
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Hud(), "2 | Turn: 1/10 | Score: 0");
    // Eleven phases: one in round 0 and one after each of the ten turns.
    EXPECT_EQ(CountLines(Log, PhaseStarted), 11);
    EXPECT_EQ(CountLines(Log, PhaseCompleted), 11);
}

TEST_F(TurnEngineTest, EachPhaseCallsTheSubscribersItWasEnteredWith) {
    World.StartLevel(QuietLevel());
    ASSERT_TRUE(World.StepUntil([&] { return World.InEnemyPhase(); }));
    // Added during the phase: only the next phase calls it.
    int calls = 0;
    // The running phase was entered with the subscribers of that time, so its end leaves calls at
    // 0. The phase after PlayTurn is entered with this one included and brings it to 1.
    World.Gameplay().OnAITurnFinished().Add([&] { ++calls; });
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(calls, 0);
    PlayTurn();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(calls, 1);
}

TEST_F(TurnEngineTest, ThePhaseWaitsRunOnScaledGameTime) {
    struct Case {
        int Speed;
        int Frames;  // from the enemy phase's entry to its first step
    };
    // The wait is 0.2 s of game time: at 60 frames a second that is 12 frames at speed 1, 6 at
    // speed 2 and 4 at speed 3.
    const Case cases[] = {{1, 12}, {2, 6}, {3, 4}};
    World.StartLevel(QuietLevel());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Speed);
        // Set before the turn is played, because the switch reads Chosen when the enemy phase
        // turns it on.
        World.Speed.Chosen = c.Speed;
        // The first case measures the phase that opens the level, so no turn comes before it.
        if (c.Speed > 1) PlayTurn();
        ASSERT_TRUE(World.StepUntil([&] { return World.InEnemyPhase(); }));
        // Earlier cases have logged their own lines, so the loop waits for one more than there
        // were. The limit of 100 frames keeps a stuck phase from hanging the test.
        const int before = CountLines(Log, PhaseStarted);
        int frames = 0;
        while (CountLines(Log, PhaseStarted) == before && frames < 100) {
            World.Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.Frames);
        ASSERT_TRUE(WaitForPlayer());
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "the player phase runs at normal speed";
    }
    // The first six characters are the first enemy phase: on when it begins, off when the player's
    // turn comes.
    EXPECT_EQ(World.Speed.Calls.substr(0, 6), "on off");
}

TEST_F(TurnEngineTest, ATimeScaleOfZeroHoldsTheEnemyPhase) {
    World.StartLevel(QuietLevel());
    ASSERT_TRUE(World.StepUntil([&] { return World.InEnemyPhase(); }));
    Engine::Time::SetTimeScale(0.0f);
    // With Chosen at 0 as well, another "on" from the switch could not set time going again.
    World.Speed.Chosen = 0;
    // Five seconds of frames add no scaled time, so the wait before the first step does not end.
    World.Step(300);
    EXPECT_EQ(CountLines(Log, PhaseStarted), 0);
    Engine::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(CountLines(Log, PhaseCompleted), 1);
}

// A tower whose attack fails.
class BrokenTower final : public Mechanics::Tower {
public:
    Engine::Task<> Attack() override { return Fail(); }

private:
    // Fails one frame later, through the awaited task and not from the call to Attack, so the
    // error arises while the enemy phase waits for the unit.
    static Engine::Task<> Fail() {
        co_await Engine::NextFrame();
        throw std::runtime_error("the bow snapped");
    }
};

TEST_F(TurnEngineTest, AnErrorInAUnitStepIsLoggedAndThePlayerPhaseFollows) {
    World.StartLevel(QuietLevel());
    const Engine::PrefabDef prefab{"Test/BrokenTower", [](Engine::SceneNode& root) { root.AddComponent<BrokenTower>(); }};
    // The level popup is still up at this point, so the tower stands on the board before the first
    // enemy phase. Its parent node and its place as the cell's occupant are set separately.
    auto* tower = World.Get<DIFactory>().Instantiate<BrokenTower>(prefab, &World.Cell(0, 0).Node());
    World.Cell(0, 0).PlaceOccupant(*tower);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Error, "the bow snapped"));
    // The phase still reaches its end, and the turn is counted as usual.
    EXPECT_EQ(CountLines(Log, PhaseCompleted), 1);
    EXPECT_EQ(Turn(), "1/1");
}

TEST_F(TurnEngineTest, VictoryIsTestedBeforeDefeat) {
    World.StartLevel(QuietLevel());
    auto win = std::make_shared<SwitchCondition>();
    auto lose = std::make_shared<SwitchCondition>();
    // Both conditions hold, so the order of testing alone decides the outcome.
    win->Passed = lose->Passed = true;
    SetConditions({win}, {lose});
    ASSERT_TRUE(World.StepUntil([&] { return World.State<LevelTests::WinState>().Entered > 0; }));
    // A victory ends the check before a defeat condition is asked.
    EXPECT_EQ(lose->Tests, 0);
    EXPECT_EQ(World.State<LevelTests::DefeatState>().Entered, 0);
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Info, "[GameplayState] Victory"));
    EXPECT_EQ(Hud(), "1 | Turn: 1/10 | Score: 0");  // written whatever the outcome
    EXPECT_FALSE(World.InPlayerPhase());
}

TEST_F(TurnEngineTest, DefeatGoesToTheDefeatStateUntilTheRevivesAreSpent) {
    struct Case {
        int UsedRevives;
        bool ToLose;
    };
    // Of the two revives the level allows, one used still leads to DefeatState, while two used
    // lead to LoseState.
    const Case cases[] = {{1, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.UsedRevives);
        World.StartLevel(QuietLevel());
        // The uses are booked after StartLevel, since that sets the level's limits.
        World.Get<LimitsService>().Level().AccountUse(LevelLimitType::ReviveAttempts, c.UsedRevives);
        auto lose = std::make_shared<SwitchCondition>();
        lose->Passed = true;
        SetConditions({}, {lose});
        // Both cases share one world and its counters keep growing, so entries are compared with
        // the numbers before the case.
        const int defeats = World.State<LevelTests::DefeatState>().Entered;
        const int losses = World.State<LevelTests::LoseState>().Entered;
        ASSERT_TRUE(World.StepUntil([&] {
            return World.State<LevelTests::DefeatState>().Entered > defeats || World.State<LevelTests::LoseState>().Entered > losses;
        }));
        EXPECT_EQ(World.State<LevelTests::LoseState>().Entered > losses, c.ToLose);
        EXPECT_TRUE(Log.Contains(Engine::LogLevel::Info, "[GameplayState] Defeat"));
        // Leaves the finished level, so the next case starts from the menu state.
        World.Global().Enter<LevelTests::MainState>();
    }
}

TEST_F(TurnEngineTest, APausePopupDuringThePlayerPhaseKeepsTheTurnAndItsSingleAction) {
    World.StartLevel(QuietLevel());
    ASSERT_TRUE(WaitForPlayer());
    const int popupsBefore = World.Gameplay().RoundPopupShowRound();
    int playerStarts = 0;
    World.Gameplay().OnPlayerTurnStarted().Add([&] { ++playerStarts; });

    // Entering the pause closes the interactor at once, without a frame in between.
    World.Global().Enter<LevelTests::PauseState>();
    EXPECT_FALSE(Interactor().IsInitialized());
    World.Step(30);
    // False resumes: the player phase is entered again, but the turn is not counted and no round
    // popup is shown.
    World.Global().Enter<GameplayState, bool>(false);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Turn(), "1/1");
    EXPECT_FALSE(PopupShown<RoundChangePopup>());
    EXPECT_EQ(World.Gameplay().RoundPopupShowRound(), popupsBefore);
    // The start event does fire again on the return, once, although the turn stays the same.
    EXPECT_EQ(playerStarts, 1);
    EXPECT_EQ(World.Screen().StartTowerSpawnButton->OnDragBegin.Count(), 1u) << "the spawn button's handler is not doubled";

    // One action, one enemy phase: the wait abandoned by the popup never completes.
    Act();
    ASSERT_TRUE(WaitForPlayer());
    // One phase opened the level and one followed the single action. A wait left over from before
    // the pause would start a third.
    EXPECT_EQ(CountLines(Log, PhaseStarted), 2);
    EXPECT_EQ(Turn(), "2/1");
    World.Step(60);
    EXPECT_EQ(CountLines(Log, PhaseStarted), 2);
}

TEST_F(TurnEngineTest, APausePopupDuringAnEnemyPhaseLetsThePhaseEndAndTheNextStartCountsItsTurn) {
    World.StartLevel(QuietLevel());
    PlayTurn();  // the enemy phase after turn 1 runs
    World.Speed.Calls.clear();
    World.Global().Enter<LevelTests::PauseState>();
    World.Global().Enter<GameplayState, bool>(false);
    EXPECT_TRUE(World.InEnemyPhase()) << "nothing new is started";
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Turn(), "2/1") << "the phase that followed turn 1 leads to turn 2, pause or not";
    EXPECT_EQ(CountLines(Log, PhaseStarted), 2);
    EXPECT_EQ(World.Speed.Calls, "off off") << "the switch stays off for the rest of the phase";
    PlayTurn();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Turn(), "3/1");
}

// A popup opened in an enemy phase and closed after the phase has ended comes back to the player
// phase that already counted its turn.
TEST_F(TurnEngineTest, APopupOpenUntilTheEnemyPhaseEndedCountsTheTurnOnce) {
    World.StartLevel(QuietLevel());
    PlayTurn();
    World.Global().Enter<LevelTests::PauseState>();
    ASSERT_TRUE(World.StepUntil([&] { return World.InPlayerPhase(); }, 600));
    World.Step(5);
    World.Global().Enter<GameplayState, bool>(false);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Turn(), "2/1");
    PlayTurn();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Turn(), "3/1");
}

TEST_F(TurnEngineTest, AReviveStartsWithAnEnemyPhaseWithoutTheLevelPopupAndThenCounts) {
    World.StartLevel(QuietLevel());
    PlayTurn();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Turn(), "2/1");
    World.Global().Enter<LevelTests::DefeatState>();
    // Only the turn machine is reset. StartLevel also resets GameplayState and the counters;
    // without that, the level popup stays away and the turns go on from 2 to 3.
    World.TurnMachine().Reset();
    World.Global().Enter<GameplayState, bool>(true);
    EXPECT_FALSE(PopupShown<LevelInfoPopup>());
    ASSERT_TRUE(World.StepUntil([&] { return World.InEnemyPhase(); }, 5));
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Turn(), "3/1");
}

TEST_F(TurnEngineTest, WithoutAnActiveLevelTheLoopLogsAndRunsOn) {
    World.StartLevel(nullptr);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Warning, "[GameplayState] No active level"));
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Warning, "[RoundEnemySpawner] No active level"));
    EXPECT_EQ(Turn(), "1/1");
    // A second turn shows that the loop keeps going and counting, not just that it starts.
    PlayTurn();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Turn(), "2/1");
}

TEST_F(TurnEngineTest, ALevelWithoutAnIdShowsAnEmptyName) {
    World.StartLevel(QuietLevel(""));
    ASSERT_TRUE(PopupShown<LevelInfoPopup>());
    EXPECT_EQ(World.Get<IScreenService>().GetScreen<LevelInfoPopup>()->LevelNameText->GetText(), "");
}

// Leaving a level for good stops its phases: none of them may count a turn, test the end
// conditions or enter a state afterwards.
class StalePhaseTest : public TurnEngineTest {
protected:
    StalePhaseTest() {
        // Counts entries into either phase from the machine's own event, so even a phase that
        // lasts less than a frame is noticed. A null state matches neither cast.
        World.TurnMachine().OnChange.Add([this](IExitableState* state) {
            if (dynamic_cast<PlayerTurnState*>(state)) ++PlayerEntries;
            if (dynamic_cast<EnemyTurnState*>(state)) ++EnemyEntries;
        });
    }

    // Five enemies every turn, round 0 included, so a spawn step lasts five frames.
    static std::shared_ptr<LevelConfigData> BusyLevel() {
        auto level = QuietLevel("Busy");
        level->SpawnRatePoints = {{0, 5}};
        EnemySpawnRule rule;
        rule.MinRound = 0;
        level->SpawnRules = {rule};
        return level;
    }
    void StartWithSpy(std::shared_ptr<LevelConfigData> level) {
        World.StartLevel(level);
        SetConditions({Spy}, {});
    }
    int Enemies() {
        int count = 0;
        for (const auto& cell : World.Field().Cells())
            if (cell && dynamic_cast<Mechanics::Enemy*>(cell->Occupant())) ++count;
        return count;
    }
    // Two enemies of the phase's spawn step are on the board.
    bool MidSpawnStep() {
        return World.StepUntil([&] { return Enemies() >= 2; }, 600);
    }
    void LeaveToMenu() {
        World.Global().Enter<LevelTests::PauseState>();
        World.Global().Enter<LevelTests::MainState>();
    }
    // Nothing of the left level moves any more.
    void ExpectNothingMoves(const std::string& turn) {
        const int tests = Spy->Tests;
        const int players = PlayerEntries;
        const int enemies = EnemyEntries;
        const int completed = CountLines(Log, PhaseCompleted);
        const int onBoard = Enemies();
        World.Step(900);
        EXPECT_EQ(Turn(), turn);
        EXPECT_EQ(Spy->Tests, tests) << "end conditions tested";
        EXPECT_EQ(PlayerEntries, players) << "a player phase was entered";
        EXPECT_EQ(EnemyEntries, enemies) << "an enemy phase was entered";
        EXPECT_EQ(CountLines(Log, PhaseCompleted), completed);
        EXPECT_EQ(Enemies(), onBoard) << "the spawn step went on";
        EXPECT_EQ(World.State<LevelTests::WinState>().Entered, 0);
        EXPECT_EQ(World.State<LevelTests::DefeatState>().Entered, 0);
        EXPECT_FALSE(World.Gameplay().IsLevelRunning());
    }

    std::shared_ptr<SwitchCondition> Spy = std::make_shared<SwitchCondition>();
    int PlayerEntries = 0;
    int EnemyEntries = 0;
};

TEST_F(StalePhaseTest, LeavingToTheMenuInTheMiddleOfAnEnemyPhaseStopsIt) {
    StartWithSpy(BusyLevel());
    ASSERT_TRUE(MidSpawnStep());
    ASSERT_TRUE(World.InEnemyPhase());
    LeaveToMenu();
    // The level was left during the phase of round 0, before the first player start could count a
    // turn.
    ExpectNothingMoves("0/0");
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Info, "[EnemyTurn] Unit phase stopped: its level was left."));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(StalePhaseTest, LeavingDuringThePlayersClosingWaitStartsNoEnemyPhase) {
    StartWithSpy(QuietLevel());
    ASSERT_TRUE(WaitForPlayer());
    Act();  // the 0.2 s before the enemy phase are running
    ASSERT_FALSE(World.InEnemyPhase());
    LeaveToMenu();
    // Turn 1 had been counted before the player acted, and it stays the last one.
    ExpectNothingMoves("1/1");
}

TEST_F(StalePhaseTest, LeavingWhileTheRoundPopupShowsEntersNoPlayerPhase) {
    StartWithSpy(QuietLevel());
    ASSERT_TRUE(World.StepUntil([&] { return PopupShown<RoundChangePopup>(); }));
    LeaveToMenu();
    // The count goes up before the round popup is shown, so it already reads 1/1 although no
    // player phase was entered.
    ExpectNothingMoves("1/1");
}

TEST_F(StalePhaseTest, ANewLevelStartedMidPhaseRunsOnlyItsOwnPhases) {
    StartWithSpy(BusyLevel());
    ASSERT_TRUE(MidSpawnStep());
    LeaveToMenu();
    World.StartLevel(QuietLevel("Next"));
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Turn(), "1/1");
    // The log covers both levels, so a count of 1 also shows that the busy level's phase never
    // completed.
    EXPECT_EQ(CountLines(Log, PhaseCompleted), 1) << "only the new level's first phase ended";
    EXPECT_EQ(World.Get<IActiveLevelTracker>().CurrentLevel()->LevelId, "Next");
}

// A restart keeps turn, round and score: the new, empty board gets a player phase, with no turn
// counted and no enemy phase before it; the phase that was running never finishes.
class RestartTest : public StalePhaseTest, public ::testing::WithParamInterface<bool> {
protected:
    // As the restart state does: the run ends, the turn machine is left without a state, a new
    // board is built and play is entered with true.
    void Restart() {
        World.Global().Enter<LevelTests::PauseState>();
        World.Global().Enter<LevelTests::RestartState>();
        World.TurnMachine().Reset();
        World.GenerateBoard();
        World.Global().Enter<GameplayState, bool>(true);
    }
};

TEST_P(RestartTest, GoesOnWithAPlayerPhaseOnTheNewBoardCountingNoTurn) {
    const bool midEnemyPhase = GetParam();
    StartWithSpy(BusyLevel());
    ASSERT_TRUE(WaitForPlayer());
    if (midEnemyPhase) {
        PlayTurn();
        ASSERT_TRUE(MidSpawnStep());
    }
    const std::string turn = Turn();
    const int completed = CountLines(Log, PhaseCompleted);
    const int enemies = EnemyEntries;
    Restart();
    ASSERT_TRUE(WaitForPlayer(30));
    EXPECT_EQ(Enemies(), 0) << "no enemy phase ran on the new board";
    World.Step(900);  // the player does not act
    EXPECT_EQ(Turn(), turn);
    EXPECT_EQ(CountLines(Log, PhaseCompleted), completed) << "the cancelled phase never ends";
    EXPECT_EQ(EnemyEntries, enemies);
    EXPECT_FALSE(PopupShown<LevelInfoPopup>());
    EXPECT_FALSE(PopupShown<RoundChangePopup>());
    // One action, then the loop runs on as before.
    Act();
    ASSERT_TRUE(World.StepUntil([&] { return World.InEnemyPhase(); }, 100));
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Turn(), "2/1");
}

INSTANTIATE_TEST_SUITE_P(Restart, RestartTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("MidEnemyPhase") : std::string("InThePlayerPhase"); });

}  // namespace
