// Which end state a defeat reaches and how the revive attempts are counted, over the level's
// revive-attempts limit and the number of the defeat; and what level preparation and restart
// leave behind. Played in the composed game; defeats are made by the loop's own defeat path.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Core/Log.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/ToggleGroup.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Collectors/ReviveCollector.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/LevelsService/IActiveLevelTracker.h"
#include "Infrastructure/LevelsService/ILevelDataProvider.h"
#include "Infrastructure/LevelsService/ILevelLauncher.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/StateMachines/GameplayMachine/EnemyTurnState.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/DefeatState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/EndlessLevelSettingsState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LevelPreparationState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LoseState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/UI/Screens/LevelChooseEndlessPopup.h"
#include "Infrastructure/UI/UIButton.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Infrastructure;
using FlowTests::GameWorld;

namespace {

// Holds one composed game and the steps the tests share: start a level with chosen limits, lose
// it, resume from either end screen, and read the attempts. It is a plain class, so both the
// parameterised and the ordinary fixtures can keep one as a member. A constructor cannot use
// ASSERT macros, so the result of the start is kept in Ready for tests to check.
class FlowFixture {
public:
    FlowFixture() {
        Ready = World.StartToMain();
        World.Get<HeartsCollector>().Set(HeartsCollector::MaxHearts);
        // Enough stock that resuming never runs short of revives: the longest table row resumes
        // three times.
        World.Get<ReviveCollector>().Set(20);
    }

    // The first level with its limits replaced (none when `reviveLimit` is empty).
    LevelConfigPtr LevelWith(std::vector<LevelLimitEntry> limits) {
        // Copies the level, so replacing its id and limits leaves the provider's own data alone.
        auto level = std::make_shared<LevelConfigData>(*World.Get<ILevelDataProvider>().GetLevelByIndex(0));
        level->LevelId = "Table";
        level->Limits = std::move(limits);
        return level;
    }
    bool Start(const LevelConfigPtr& level) {
        World.Get<ILevelLauncher>().TryStartLevel(level);
        // The wait can also end because the level ended, so the state is checked once more; true
        // means the level is really in play.
        return World.StepUntilState("GameplayState") && World.WaitForPlayerOrEnd() && World.Current() == "GameplayState";
    }
    GameplayState& Gameplay() { return *World.Global().GetState<GameplayState>(); }
    // Unlike Gameplay(), this and Lose() give the state's screen and not the state.
    DefeatScreen& Defeat() { return *World.Global().GetState<DefeatState>()->Screen(); }
    LoseScreen& Lose() { return *World.Global().GetState<LoseState>()->Screen(); }
    // Uses so far, then the limit: (1, 3) after one defeat under a limit of 3, and (0, 999) at the
    // start of a level that lists no limit.
    std::pair<int, int> Attempts() { return World.Get<LimitsService>().Level().GetAccount(LevelLimitType::ReviveAttempts); }
    // Hidden toggles do not count even when they are on, so the result is what the player sees
    // lit.
    int TogglesOn() {
        int on = 0;
        for (auto& toggle : Defeat().Toggles)
            if (toggle->Node().ActiveSelf() && toggle->IsOn()) ++on;
        return on;
    }
    // Back into play from either end state (a revive from stock, or continue).
    bool Resume() {
        // Any state other than DefeatState is taken for the lose screen, so call this only from
        // one of the two end states.
        if (World.Current() == "DefeatState")
            World.Press(Defeat().InventoryReviveButton.Get());
        else
            World.Press(Lose().ReviveButton.Get());
        return World.StepUntilState("GameplayState", 120) && World.WaitForPlayerOrEnd() && World.Current() == "GameplayState";
    }

    GameWorld World;
    bool Ready = false;
    Engine::LogCapture Log;
};

// One row is one whole level: it is lost Defeat times with a resume between defeats, and the
// expected values describe the game right after the last defeat.
struct DefeatCase {
    const char* Name;
    std::optional<int> ReviveLimit;  // none: the level lists no limit
    int Defeat;                      // which defeat of the level
    const char* State;
    int TogglesOn;  // on the defeat screen; -1 for the lose screen
    int Used;       // attempts used after the defeat
};

// GoogleTest builds a new fixture for each row, so no attempts or stock pass from one row to the
// next.
class DefeatTable : public ::testing::TestWithParam<DefeatCase> {
protected:
    FlowFixture Flow;
};

TEST_P(DefeatTable, StateReachedTogglesAndAttemptsUsed) {
    const DefeatCase& c = GetParam();
    ASSERT_TRUE(Flow.Ready);
    std::vector<LevelLimitEntry> limits;
    // No limit and a limit of 0 are different cases: the first leaves the list empty, the second
    // lists an entry that allows no attempts.
    if (c.ReviveLimit) limits.push_back({LevelLimitType::ReviveAttempts, *c.ReviveLimit});
    ASSERT_TRUE(Flow.Start(Flow.LevelWith(limits)));
    // Resumes after every defeat but the last. For Defeat = 3 that is two resumes, and the checks
    // run on the third end screen.
    for (int defeat = 1; defeat <= c.Defeat; ++defeat) {
        // Adds the number of the defeat to a failure message, since the same lines run several
        // times.
        SCOPED_TRACE(defeat);
        Flow.Gameplay().EnterToLose();
        if (defeat < c.Defeat) {
            ASSERT_TRUE(Flow.Resume()) << Flow.World.Current();
        }
    }
    EXPECT_EQ(Flow.World.Current(), c.State);
    // The lose screen has no toggles to count, so its rows carry -1 and skip this check.
    if (c.TogglesOn >= 0) {
        EXPECT_EQ(Flow.TogglesOn(), c.TogglesOn);
    }
    EXPECT_EQ(Flow.Attempts().first, c.Used);
}

// Up to the limit, defeat d of limit n shows the defeat screen with n - d + 1 toggles on and d
// attempts used: limit 3, defeat 3 gives 1 toggle and 3 used. Past the limit comes the lose
// screen, and the used count stays at n. In the limit 1 row the second defeat already ends there
// and is continued, and the third ends there again. Without a limit, 5 toggles are on and nothing
// is counted. Row names become part of the test names, so they must be unique and use only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Limits, DefeatTable,
                         ::testing::Values(DefeatCase{"Limit3Defeat1", 3, 1, "DefeatState", 3, 1},
                                           DefeatCase{"Limit3Defeat3", 3, 3, "DefeatState", 1, 3},
                                           DefeatCase{"Limit3Defeat4", 3, 4, "LoseState", -1, 3},
                                           DefeatCase{"Limit2Defeat2", 2, 2, "DefeatState", 1, 2},
                                           DefeatCase{"Limit2Defeat3", 2, 3, "LoseState", -1, 2},
                                           DefeatCase{"Limit1ContinuedThenLostAgain", 1, 3, "LoseState", -1, 1},
                                           DefeatCase{"Limit0Defeat1", 0, 1, "LoseState", -1, 0},
                                           DefeatCase{"NoLimitDefeat1", std::nullopt, 1, "DefeatState", 5, 0},
                                           DefeatCase{"NoLimitDefeat4", std::nullopt, 4, "DefeatState", 5, 0}),
                         [](const ::testing::TestParamInfo<DefeatCase>& info) { return std::string(info.param.Name); });

class LevelStartTest : public ::testing::Test {
protected:
    FlowFixture Flow;
};

TEST_F(LevelStartTest, ALevelWithoutLimitsStartsWithNothingUsedAndARepeatedLimitKeepsTheFirst) {
    ASSERT_TRUE(Flow.Ready);
    ASSERT_TRUE(Flow.Start(Flow.LevelWith({{LevelLimitType::ReviveAttempts, 3}})));
    // One defeat leaves a used attempt behind, so that the next level has something it could
    // wrongly inherit.
    Flow.Gameplay().EnterToLose();
    ASSERT_EQ(Flow.Attempts(), std::make_pair(1, 3));
    Flow.World.Global().Enter<MainState>();

    ASSERT_TRUE(Flow.Start(Flow.LevelWith({})));
    EXPECT_EQ(Flow.Attempts(), std::make_pair(0, 999)) << "no used revive carried over";
    Flow.World.Global().Enter<MainState>();

    // Both entries limit the same thing, with different values, so the account shows which one was
    // kept.
    ASSERT_TRUE(Flow.Start(Flow.LevelWith({{LevelLimitType::ReviveAttempts, 2}, {LevelLimitType::ReviveAttempts, 5}})));
    EXPECT_EQ(Flow.Attempts(), std::make_pair(0, 2));
    EXPECT_TRUE(Flow.Log.Contains(Engine::LogLevel::Warning, "limits ReviveAttempts twice; the first limit (2) is kept"));
}

TEST_F(LevelStartTest, NoLevelToPrepareStartsNothing) {
    ASSERT_TRUE(Flow.Ready);
    Flow.World.Global().Enter<LevelPreparationState, LevelConfigPtr>(nullptr);
    // The state is entered even without a level; the steps show that it does not move on from
    // there.
    Flow.World.Step(5);
    EXPECT_EQ(Flow.World.Current(), "LevelPreparationState");
    EXPECT_TRUE(Flow.Log.Contains(Engine::LogLevel::Error, "[LevelPreparationState] No level to prepare; nothing starts"));
}

// The restart is made in the middle of the enemy phase, when work is still pending that could
// reach the new board or count a turn.
TEST_F(LevelStartTest, RestartBuildsANewBoardStopsTheRunningPhaseAndGoesOnWithThePlayer) {
    ASSERT_TRUE(Flow.Start(Flow.LevelWith({{LevelLimitType::ReviveAttempts, 3}})));
    auto& turns = Flow.World.Get<TurnsAccountant>();
    auto& turnMachine = Flow.World.Get<GameplayStateMachine>();
    Flow.World.Tap(0, 0);  // a tower, and the enemy phase begins
    // The cast gives null both for another state and for no state, so the wait ends only once the
    // enemy phase is really running.
    ASSERT_TRUE(Flow.World.StepUntil([&] { return dynamic_cast<EnemyTurnState*>(turnMachine.CurrentState()) != nullptr; }, 60));
    // Noted while the enemy phase runs, before it can finish and count a turn.
    const int turn = turns.CurrentTurn();
    const int round = turns.CurrentRound();

    Flow.World.Global().Enter("RestartState");
    // Checked without a step in between: the turn machine must be reset by the time Enter returns.
    EXPECT_EQ(turnMachine.CurrentState(), nullptr) << "the turn machine is reset";
    ASSERT_TRUE(Flow.World.StepUntilState("GameplayState", 30));
    // The tap above put a tower on this cell, so finding it empty shows that the board was rebuilt
    // and not reused.
    EXPECT_TRUE(Flow.World.Cell(0, 0).IsEmpty()) << "a new board";
    EXPECT_EQ(turns.CurrentTurn(), turn);
    EXPECT_EQ(turns.CurrentRound(), round);
    EXPECT_EQ(dynamic_cast<EnemyTurnState*>(turnMachine.CurrentState()), nullptr) << "no enemy phase on the new board";
    ASSERT_TRUE(Flow.World.WaitForPlayerOrEnd());
    EXPECT_TRUE(Flow.World.InPlayerPhase());
    EXPECT_EQ(turns.CurrentTurn(), turn) << "no turn counted, by the restart or by the stopped phase";
    // Steps on well past the restart, so that a remnant of the stopped phase finishing late would
    // be caught counting a turn.
    Flow.World.Step(120);
    EXPECT_EQ(turns.CurrentTurn(), turn);
}

TEST_F(LevelStartTest, ABoardBuiltAfterTheGameMovedOnStartsNoPlay) {
    ASSERT_TRUE(Flow.Start(Flow.LevelWith({{LevelLimitType::ReviveAttempts, 3}})));
    Flow.World.Global().Enter("RestartState");
    // Makes sure the restart is still building its board; otherwise leaving now would not test the
    // interrupted case.
    ASSERT_EQ(Flow.World.Current(), "LevelCreationState");
    Flow.World.Global().Enter<MainState>();
    // Gives the abandoned build time to finish; it must neither pull the game out of the main
    // state nor set the level running.
    Flow.World.Step(10);
    EXPECT_EQ(Flow.World.Current(), "MainState");
    EXPECT_FALSE(Flow.Gameplay().IsLevelRunning());
}

}  // namespace

namespace {

class EndlessSettingsTest : public ::testing::Test {
protected:
    FlowFixture Flow;
};

TEST_F(EndlessSettingsTest, PlayStartsTheFirstDifficultySwitchedOnAndNoneOnIsAnError) {
    ASSERT_TRUE(Flow.Ready);
    // Noted before the popup opens, to compare with the count once the level is in play.
    const int hearts = Flow.World.Get<HeartsCollector>().CurrentCount();
    Flow.World.Global().Enter("EndlessLevelSettingsState");
    Flow.World.Step(2);
    auto& popup = *Flow.World.Global().GetState<EndlessLevelSettingsState>()->Screen();
    ASSERT_TRUE(popup.Node().ActiveSelf());
    // An ASSERT, because the code below indexes up to entry 3.
    ASSERT_EQ(popup.DifficultyLevels.size(), 4u);
    EXPECT_TRUE(popup.DifficultyLevels[0].Toggle->IsOn()) << "Easy is chosen at first";

    // None on (the template's group never allows it): the error, and the popup stays.
    popup.DifficultyLevels[0].Toggle->Group()->AllowSwitchOff = true;
    // Switched off without notifying, so no toggle listener can react and choose a difficulty
    // again.
    for (auto& pair : popup.DifficultyLevels) pair.Toggle->SetIsOnWithoutNotify(false);
    Flow.World.Press(popup.PlayButton.Get());
    EXPECT_TRUE(Flow.Log.Contains(Engine::LogLevel::Error, "No difficulty level found"));
    EXPECT_EQ(Flow.World.Current(), "EndlessLevelSettingsState");

    // Two on: the first in the list wins.
    popup.DifficultyLevels[3].Toggle->SetIsOnWithoutNotify(true);
    // Entry 3 was switched on before entry 2, yet entry 2, Hard, must start: the place in the list
    // decides, not the order of switching.
    popup.DifficultyLevels[2].Toggle->SetIsOnWithoutNotify(true);
    Flow.World.Press(popup.PlayButton.Get());
    ASSERT_TRUE(Flow.World.StepUntilState("GameplayState"));
    EXPECT_EQ(Flow.World.Get<IActiveLevelTracker>().CurrentLevel()->LevelId, "Endless Hard");
    EXPECT_FALSE(popup.Node().ActiveSelf());
    EXPECT_EQ(Flow.World.Get<HeartsCollector>().CurrentCount(), hearts) << "no heart spent on entry";
}

// The difficulties are pages of a swipe carousel: a drag that ends nearest the third page snaps to
// it, lights its dot and chooses Hard, which Play then starts.
TEST_F(EndlessSettingsTest, SwipingToAPageChoosesItsDifficulty) {
    ASSERT_TRUE(Flow.Ready);
    Flow.World.Global().Enter("EndlessLevelSettingsState");
    Flow.World.Step(2);
    auto& popup = *Flow.World.Global().GetState<EndlessLevelSettingsState>()->Screen();
    Mechanics::CarouselSwipeController* carousel = popup.Carousel.Get();
    ASSERT_NE(carousel, nullptr);
    ASSERT_EQ(carousel->items.size(), 4u);
    // Draws the page dots as text, 'o' for lit and '.' for dark, so one comparison checks that
    // exactly one is lit and which.
    const auto dots = [&] {
        std::string lit;
        for (const auto& dot : carousel->toggles) lit += dot->IsOn() ? 'o' : '.';
        return lit;
    };
    EXPECT_EQ(dots(), "o...");

    Engine::PointerEventData pointer;
    carousel->OnBeginDrag(pointer);
    // Four pages sit at 0, 1/3, 2/3 and 1. The value 0.62 is about 0.05 from the third page and
    // 0.29 from the second, so the drag must settle on index 2 without having ended exactly there.
    carousel->scrollRect->SetHorizontalNormalizedPosition(0.62f);
    Flow.World.Step();
    carousel->OnDrag(pointer);
    carousel->OnEndDrag(pointer);
    // Index, dots and chosen difficulty are checked as soon as the drag ends, before any step;
    // only the scroll position is given time to arrive.
    EXPECT_EQ(carousel->CurrentIndex(), 2);
    EXPECT_EQ(dots(), "..o.");
    EXPECT_TRUE(popup.DifficultyLevels[2].Toggle->IsOn());
    EXPECT_FALSE(popup.DifficultyLevels[0].Toggle->IsOn());
    // Half a second for the scroll to move from 0.62 to the page's own place at 2/3.
    Flow.World.Runtime.StepSeconds(0.5, FlowTests::GameWorld::Dt);
    EXPECT_NEAR(carousel->scrollRect->HorizontalNormalizedPosition(), 2.0f / 3.0f, 0.01f);

    Flow.World.Press(popup.PlayButton.Get());
    ASSERT_TRUE(Flow.World.StepUntilState("GameplayState"));
    EXPECT_EQ(Flow.World.Get<IActiveLevelTracker>().CurrentLevel()->LevelId, "Endless Hard");
}

TEST_F(EndlessSettingsTest, WithoutAHeartTheMoreHeartsPopupOpensAndNoHeartIsSpent) {
    ASSERT_TRUE(Flow.Ready);
    // Undoes the full hearts given by the fixture; it has to come before Play is pressed.
    Flow.World.Get<HeartsCollector>().Set(0);
    Flow.World.Global().Enter("EndlessLevelSettingsState");
    Flow.World.Step(2);
    auto& popup = *Flow.World.Global().GetState<EndlessLevelSettingsState>()->Screen();
    // Play is pressed with the difficulty that is on at first, so the missing heart is the only
    // thing in the way.
    Flow.World.Press(popup.PlayButton.Get());
    Flow.World.Step(5);
    EXPECT_EQ(Flow.World.Current(), "MoreHeartsState");
    // The count must stay at 0, not drop below it.
    EXPECT_EQ(Flow.World.Get<HeartsCollector>().CurrentCount(), 0);
}

}  // namespace
