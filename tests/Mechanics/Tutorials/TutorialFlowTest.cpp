// The first-level tutorial in the game as it ships, headless: a list like the shipped one (spawn,
// spawn, merge) over scripted moves, boosters, replays and restarts; the shipped steps played
// through by taps; a screenshot.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/World/WorldSprites.h"
#include "Infrastructure/Boosters/BoosterTutorialStorage.h"
#include "Infrastructure/Boosters/StorageBooster.h"
#include "Infrastructure/Boosters/UIBoosterButton.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridInteractions/TowerActionResolver.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/GridObjectInitializationData.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/Tutorials/MergeTowersTutorialAction.h"
#include "Mechanics/Tutorials/SpawnTowerTutorialAction.h"
#include "Mechanics/Tutorials/TutorialController.h"
#include "Mechanics/Tutorials/TutorialScreen.h"
#include "Mechanics/Tutorials/TutorialUIFinger.h"
#include "Support/Screenshot.h"

#include "Support/LevelMoves.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace Mechanics;
using FlowTests::GameWorld;

namespace {

class TutorialFlow {
public:
    explicit TutorialFlow(bool ownSteps = true) : World(true) {
        if (!World.StartToMain()) throw std::runtime_error("no main menu");
        if (ownSteps) {
            std::vector<std::unique_ptr<ITutorialAction>> steps;
            steps.push_back(std::make_unique<SpawnTowerTutorialAction>("Spawn", std::vector{TowerActionType::Spawn}));
            steps.push_back(std::make_unique<SpawnTowerTutorialAction>("Spawn again", std::vector{TowerActionType::Spawn}));
            steps.push_back(std::make_unique<MergeTowersTutorialAction>("Merge", std::vector{TowerActionType::Merge}));
            Tutorial().SetSteps(std::move(steps));
        }
    }

    TutorialController& Tutorial() { return World.Get<TutorialController>(); }
    TutorialScreen* Screen() { return World.Get<Infrastructure::IScreenService>().GetScreen<TutorialScreen>(); }

    // The actions locked now, by name.
    std::string Locks() {
        std::string text;
        // The names come out in the order of AllActions, which the expected strings rely on: with
        // only Spawn allowed the text is "Upgrade Move Merge Swap". An empty text means nothing is
        // locked.
        for (TowerActionType action : TutorialActionBase::AllActions)
            if (World.Get<TowerActionResolver>().IsLocked(action)) {
                if (!text.empty()) text += ' ';
                text += TowerActionTypeNames.Name(action);
            }
        return text;
    }
    bool OverlayShown() {
        TutorialScreen* screen = Screen();
        // A screen that does not exist counts as not shown.
        return screen && screen->Node().ActiveSelf();
    }
    // Looks only for the presence of the key, not at its value.
    bool Passed() { return World.Store.HasKey("TutorialPassed"); }

    // The main menu's Play with hearts to spare, up to the first player phase.
    bool Play() {
        // Hearts are refilled before each Play, so that replays within one test do not depend on
        // what earlier runs spent.
        World.Get<Infrastructure::HeartsCollector>().Set(Infrastructure::HeartsCollector::MaxHearts);
        World.PressPlay();
        return World.StepUntilState("GameplayState") && NextTurn();
    }
    // Gives false when the wait ended because the level was over, so callers stop instead of going
    // on without a player phase.
    bool NextTurn() { return World.WaitForPlayerOrEnd() && World.InPlayerPhase(); }

    // A tap on the first empty cell of column 0, from row 2 outward.
    void Spawn() {
        for (int y : {2, 1, 3, 0, 4})
            if (World.Cell(0, y).IsEmpty()) return World.Tap(0, y);
    }
    // A drag of one tower onto another of the same power in the player's columns.
    void Merge() {
        std::vector<glm::ivec2> towers;
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < World.Field().Rows(); ++y)
                if (World.Cell(x, y).Occupant()) towers.emplace_back(x, y);
        for (glm::ivec2 a : towers)
            for (glm::ivec2 b : towers)
                if (a != b && World.Cell(a.x, a.y).Occupant()->Power() == World.Cell(b.x, b.y).Occupant()->Power()) return World.Drag(a, b);
    }
    // The power-up booster from its button, with one in stock and its guide seen: the next tower
    // comes out at power 2.
    bool PowerUp() {
        using Infrastructure::BoosterType;
        World.Get<Infrastructure::StorageBooster>().Add(BoosterType::PowerUp, 1);
        World.Get<Infrastructure::BoosterTutorialStorage>().CompleteTutorial(BoosterType::PowerUp);
        auto* screen = World.Get<Infrastructure::IScreenService>().GetScreen<Infrastructure::GameplayScreen>();
        for (auto& button : screen->ButtonBoosters)
            if (button && button->Type() == BoosterType::PowerUp) World.Press(button.Get());
        auto& next = World.Get<NextTowerPowerModel>();
        return World.StepUntil([&] { return next.CurrentPower() == 2; }, 600) && World.WaitForPlayerOrEnd();
    }

    GameWorld World;
};

enum class Move { Play, Spawn, NextTurn, PowerUp, Merge, Menu, Restart, TurnStartAgain };

// Locks, Index, Overlay and Passed describe the state after the last move only, so a longer script
// is needed to check a later moment. Passed defaults to false, since a single case gets as far as
// saving the key.
struct TutorialCase {
    const char* Name;
    std::vector<Move> Moves;
    const char* Locks;
    int Index;
    bool Overlay;
    bool Passed = false;
};
void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.Name; }

class TutorialTable : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(TutorialTable, MovesGiveTheLocksTheStepAndTheSavedKey) {
    const TutorialCase& c = GetParam();
    TutorialFlow flow;
    GameWorld& world = flow.World;
    for (Move move : c.Moves) {
        switch (move) {
            case Move::Play: ASSERT_TRUE(flow.Play()); break;
            case Move::Spawn: flow.Spawn(); break;
            case Move::NextTurn: ASSERT_TRUE(flow.NextTurn()); break;
            case Move::PowerUp: ASSERT_TRUE(flow.PowerUp()); break;
            case Move::Merge: flow.Merge(); break;
            case Move::Menu:
                world.Global().Enter<Infrastructure::MainState>();
                world.Step(5);
                break;
            case Move::Restart:
                world.Global().Enter("RestartState");
                ASSERT_TRUE(world.StepUntilState("GameplayState"));
                ASSERT_TRUE(flow.NextTurn());
                break;
            case Move::TurnStartAgain: flow.Tutorial().StartCurrentTutorialStep(); break;
        }
    }
    EXPECT_EQ(flow.Locks(), c.Locks);
    EXPECT_EQ(flow.Tutorial().CurrentIndex(), c.Index);
    EXPECT_EQ(flow.OverlayShown(), c.Overlay);
    EXPECT_EQ(flow.Passed(), c.Passed);
}

using enum Move;
INSTANTIATE_TEST_SUITE_P(
    Table, TutorialTable,
    ::testing::Values(
        TutorialCase{"TheFirstTurnAllowsOnlyTheSpawn", {Play}, "Upgrade Move Merge Swap", 0, true},
        TutorialCase{"TheSpawnUnlocksAndHidesTheOverlay", {Play, Spawn}, "", 1, false},
        TutorialCase{"TheThirdTurnAllowsOnlyTheMerge", {Play, Spawn, NextTurn, Spawn, NextTurn}, "Spawn Upgrade Move Swap", 2, true},
        TutorialCase{"AnActionTheStepLocksIsRefused", {Play, Spawn, NextTurn, Spawn, NextTurn, Spawn}, "Spawn Upgrade Move Swap", 2, true},
        TutorialCase{
            "AllDoneAndThePassIsSavedAtTheNextTurn", {Play, Spawn, NextTurn, Spawn, NextTurn, Merge, NextTurn}, "", 3, false, true},
        TutorialCase{"LeavingMidStepCleansUp", {Play, Spawn, NextTurn, Menu}, "", 1, false},
        // The new board is empty: a later step could not be made on it.
        TutorialCase{"AReplayOfLevelOneStartsAgainAtTheFirstStep",
                     {Play, Spawn, NextTurn, Spawn, NextTurn, Menu, Play},
                     "Upgrade Move Merge Swap",
                     0,
                     true},
        TutorialCase{
            "ARestartStartsAgainAtTheFirstStep", {Play, Spawn, NextTurn, Spawn, NextTurn, Restart}, "Upgrade Move Merge Swap", 0, true},
        TutorialCase{"ATurnStartAgainDoesNotStartTheStepTwice", {Play, TurnStartAgain, Spawn}, "", 1, false},
        // A power-up makes the second tower unequal to the first: no merge can be made,
        // so the spawn step comes again, and then the merge.
        TutorialCase{"AMergeStepWithoutEqualTowersGivesWayToASpawn",
                     {Play, Spawn, NextTurn, PowerUp, Spawn, NextTurn},
                     "Upgrade Move Merge Swap",
                     1,
                     true},
        TutorialCase{"APowerUpInTheSecondStepStillLeadsToThePass",
                     {Play, Spawn, NextTurn, PowerUp, Spawn, NextTurn, Spawn, NextTurn, Merge, NextTurn},
                     "",
                     3,
                     false,
                     true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TutorialFlowTest, EachLevelCreationLeavesOneSubscription) {
    TutorialFlow flow;
    ASSERT_TRUE(flow.Play());
    auto* gameplay = flow.World.Global().GetState<Infrastructure::GameplayState>();
    // The count is taken with the first level running and compared after a second Play. The same
    // GameplayState object serves both, so a subscription left behind by the first level would
    // raise it.
    const std::size_t listeners = gameplay->OnPlayerTurnStarted().Count();
    flow.World.Global().Enter<Infrastructure::MainState>();
    flow.World.Step(5);
    ASSERT_TRUE(flow.Play());
    EXPECT_EQ(gameplay->OnPlayerTurnStarted().Count(), listeners);
    EXPECT_TRUE(flow.Tutorial().IsListening());
}

TEST(TutorialFlowTest, OncePassedTheNextTurnStartStopsListening) {
    TutorialFlow flow;
    // The key is written after the main menu is reached but before the level starts, so the
    // controller has to notice it during play.
    flow.World.Store.SetInt("TutorialPassed", 1);
    ASSERT_TRUE(flow.Play());
    EXPECT_FALSE(flow.Tutorial().IsListening());
    EXPECT_EQ(flow.Locks(), "");
    EXPECT_FALSE(flow.OverlayShown());
}

// The shipped steps, played by taps as a new player would: two towers, then a merge.
TEST(TutorialFlowTest, TheFirstLevelsTutorialPlayedThroughByTaps) {
    // Keeps the shipped steps, of which there are three here: the index goes 1, 2, 3 over two
    // spawns and a merge.
    TutorialFlow flow(false);
    GameWorld& world = flow.World;
    ASSERT_TRUE(flow.Play());
    TutorialScreen* screen = flow.Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(flow.OverlayShown());
    // The finger pointer is checked only after the overlay is known to be shown, and screen was
    // asserted non-null above.
    EXPECT_TRUE(screen->Finger->IsDragging()) << "the finger shows where to drop the tower";
    world.Tap(0, 2);
    EXPECT_EQ(flow.Tutorial().CurrentIndex(), 1);
    ASSERT_TRUE(flow.NextTurn());
    world.Tap(0, 1);
    EXPECT_EQ(flow.Tutorial().CurrentIndex(), 2);
    ASSERT_TRUE(flow.NextTurn());
    EXPECT_EQ(flow.Locks(), "Spawn Upgrade Move Swap");
    EXPECT_TRUE(screen->Finger->IsDragging()) << "the finger points from one tower to the other";
    world.Drag({0, 1}, {0, 2});
    EXPECT_EQ(flow.Tutorial().CurrentIndex(), 3);
    // All steps are done at this point, but the key is not yet written; that happens at the next
    // player turn.
    EXPECT_FALSE(flow.Passed());
    // The capture begins just before the turn that should log the finish, so an earlier message
    // cannot satisfy the check.
    Engine::LogCapture log;
    ASSERT_TRUE(flow.NextTurn());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[TutorialController] Tutorial finished"));
    EXPECT_TRUE(flow.Passed());
    // From now on the level plays without guidance.
    for (int turn = 0; turn < 3 && world.Current() == "GameplayState"; ++turn) {
        // The turns are played by a helper to show that the locks stay empty on later turns too.
        // The loop ends early if the level leaves GameplayState.
        ASSERT_TRUE(TestSupport::Defend(world));
        ASSERT_TRUE(world.WaitForPlayerOrEnd());
        EXPECT_EQ(flow.Locks(), "");
    }
    EXPECT_FALSE(flow.Tutorial().IsListening());
}

TEST(TutorialFlowTest, ScreenshotOfTheFirstStep) {
    TutorialFlow flow(false);
    ASSERT_TRUE(flow.Play());
    flow.World.Step(40);  // the finger is on its way to the board
    auto renderer = TestSupport::TakeScreenshot(flow.World.Runtime.ActiveScene(), "TutorialFirstStep");
    ASSERT_NE(renderer, nullptr);
    // The hand is drawn where the finger stands (the palm, below and right of the tip).
    const Engine::RectF hand = Engine::RectOf(flow.Screen()->Finger->Node()).ScreenRect();
    // Reads the pixel halfway across and three quarters down the finger's rectangle. For a
    // rectangle at (10, 20) sized 100 by 200 that is (60, 170).
    EXPECT_EQ(renderer->ReadPixel(static_cast<int>(hand.X + hand.W * 0.5f), static_cast<int>(hand.Y + hand.H * 0.75f)),
              Engine::Rgba::White);
}

// Where the step's text card covers a unit or the cell the finger points at, one line each.
std::string WhatTheHintCovers(TutorialFlow& flow) {
    GridField& field = flow.World.Field();
    auto* camera = flow.World.Runtime.ActiveScene().FindComponent<Engine::Camera>();
    const float size = Engine::WorldRenderPass::PixelsPerUnit(*camera);
    auto square = [&](glm::vec3 centre) { return Engine::RectF{centre.x - size * 0.5f, centre.y - size * 0.5f, size, size}; };
    auto overlaps = [](const Engine::RectF& a, const Engine::RectF& b) {
        return a.Left() < b.Right() && b.Left() < a.Right() && a.Top() < b.Bottom() && b.Top() < a.Bottom();
    };
    const Engine::RectF card = Engine::RectOf(*flow.Screen()->DescriptionText->Node().Parent()->Parent()).ScreenRect();
    std::string covered;
    for (int x = 0; x < field.Columns(); ++x)
        for (int y = 0; y < field.Rows(); ++y)
            if (GridCell& at = flow.World.Cell(x, y);
                !at.IsEmpty() && overlaps(card, square(camera->WorldToScreenPoint(at.Node().Position()))))
                covered += "the unit at " + std::to_string(x) + "," + std::to_string(y) + "\n";
    if (!flow.Screen()->Finger->CachedDrag().has_value()) return covered + "no target\n";
    if (overlaps(card, square(flow.Screen()->Finger->CachedDrag()->endPointOnCanvas))) covered += "the target\n";
    return covered;
}

// A basic enemy put on an empty cell.
bool PlaceEnemy(TutorialFlow& flow, int column, int row) {
    Engine::Prefab prefab;
    GridCell& cell = flow.World.Cell(column, row);
    if (!cell.IsEmpty() || !flow.World.Get<Infrastructure::EnemyPrefabProvider>().TryGetPrefab(EnemyType::Basic, prefab)) return false;
    auto* enemy = flow.World.Get<Infrastructure::DIFactory>().Instantiate<Enemy>(*prefab, &cell.Node());
    enemy->Init(EnemyInitializationData(3, EnemyType::Basic));
    enemy->Node().SetLocalPosition(glm::vec3(0.0f));
    cell.PlaceOccupant(*enemy);
    return true;
}

// The step's text stands where it covers no unit and not the cell the finger points at, at every
// point of the camera's sway, with an enemy in the third row from the top, where the text usually
// stands: one that came down there in the enemy phase before the step, and one that got there while
// the step ran (play given back by a popup starts the turn again).
TEST(TutorialFlowTest, TheFirstStepsHintCoversNoUnitAndNoTarget) {
    for (const bool whileTheStepRuns : {false, true}) {
        SCOPED_TRACE(whileTheStepRuns ? "the enemy comes while the step runs" : "the enemy comes before the step");
        TutorialFlow flow(false);
        TestSupport::TakeScreenshot(flow.World.Runtime.ActiveScene(), "TutorialWarmUp");  // gives the HUD its screen size
        flow.World.Get<Infrastructure::HeartsCollector>().Set(Infrastructure::HeartsCollector::MaxHearts);
        flow.World.PressPlay();
        ASSERT_TRUE(flow.World.StepUntilState("GameplayState"));
        const int thirdRow = flow.World.Field().Columns() - 3;
        // One cell above it, the first enemy phase brings the enemy down to it.
        if (!whileTheStepRuns) {
            ASSERT_TRUE(PlaceEnemy(flow, thirdRow + 1, 2));
        }
        ASSERT_TRUE(flow.NextTurn());
        ASSERT_TRUE(flow.OverlayShown());
        if (whileTheStepRuns) {
            ASSERT_TRUE(PlaceEnemy(flow, thirdRow, 2));
            flow.Tutorial().StartCurrentTutorialStep();
        }
        ASSERT_FALSE(flow.World.Cell(thirdRow, 2).IsEmpty());
        // A leg of the sway lasts a second and a half.
        for (int frame = 0; frame < 120; frame += 4) {
            flow.World.Step(4);
            ASSERT_EQ(WhatTheHintCovers(flow), "") << "at frame " << frame;
        }
        if (!whileTheStepRuns) TestSupport::TakeScreenshot(flow.World.Runtime.ActiveScene(), "TutorialFirstStepEnemyInRowThree");
    }
}

}  // namespace
