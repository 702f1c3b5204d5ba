// The game as shipped, headless, from the main menu through a level to its end and back. The main
// menu's Play is the level launcher asked for the first level not yet complete.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"
#include "Support/LevelMoves.h"

#include "Engine/Core/Log.h"
#include "Engine/UI/CanvasGroup.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Collectors/ReviveCollector.h"
#include "Infrastructure/GameplayValues/ScoreAccountant.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/LevelsService/ILevelDataProvider.h"
#include "Infrastructure/LevelsService/ILevelLauncher.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/Saving/Levels/ILevelsSaveSystem.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/DefeatState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LoseState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/WinState.h"
#include "Infrastructure/UI/Presenters/TowerButtonPowerPresenter.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Infrastructure/UI/UIBeginDragButton.h"
#include "Infrastructure/UI/UIButton.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/Roadmap/LevelPoint.h"

#include <gtest/gtest.h>

using namespace Infrastructure;
using FlowTests::GameWorld;

namespace {

// Each test gets its own game, already in the main menu with full hearts. The helpers play a level
// to its end through the same touches and phases a player would use.
class LevelFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(World.StartToMain()) << World.Current();
        // A full stock, as a first run gives.
        World.Get<HeartsCollector>().Set(HeartsCollector::MaxHearts);
    }

    int Hearts() { return World.Get<HeartsCollector>().CurrentCount(); }
    template <class TState>
    TState& State() {
        // Dereferences the result directly, so TState must be a state registered with the global
        // machine.
        return *World.Global().GetState<TState>();
    }
    template <class TUnit>
    int Count() {
        // Walks the whole board and tests each occupant by dynamic_cast, so empty cells add
        // nothing and classes derived from TUnit are counted too.
        int count = 0;
        for (int y = 0; y < World.Field().Rows(); ++y)
            for (int x = 0; x < World.Field().Columns(); ++x)
                if (dynamic_cast<TUnit*>(World.Cell(x, y).Occupant())) ++count;
        return count;
    }
    // Plays with `move` until the level leaves GameplayState; the state it reached.
    template <class Move>
    std::string PlayUntilTheLevelEnds(Move move, int maxActions = 40) {
        // Each round waits for the player phase, then makes one move, so `maxActions` limits moves
        // and not frames. The three kinds of result (a state name, "stuck in ...", "still
        // playing") are all strings, so a failed comparison prints what happened.
        for (int actions = 0; actions < maxActions; ++actions) {
            if (!World.WaitForPlayerOrEnd()) return "stuck in " + World.Current();
            // Checked before the move, because the wait also succeeds when the level has just
            // ended and there is no board turn left to play.
            if (World.Current() != "GameplayState") return World.Current();
            move();
        }
        return "still playing";
    }
    // Neglect makes the moves here, and callers compare the returned state with "DefeatState"
    // themselves.
    std::string Lose() {
        return PlayUntilTheLevelEnds([&] { TestSupport::Neglect(World); });
    }

    GameWorld World;
    // Declared after World, so capture starts once the world is built and stops before it is torn
    // down.
    Engine::LogCapture Log;
};

TEST_F(LevelFlowTest, PlayFromTheMenuWinsTheFirstLevelAndComesBackWithItComplete) {
    const int hearts = Hearts();
    // With no heart Play would not start a level, and the later checks that none was spent would
    // prove nothing.
    ASSERT_GT(hearts, 0);
    EXPECT_EQ(World.FirstIncompleteIndex(), 0);

    World.PressPlay();
    EXPECT_EQ(Hearts(), hearts) << "starting a level spends no heart";
    ASSERT_TRUE(World.StepUntilState("GameplayState")) << World.Current();
    EXPECT_EQ(World.Field().Columns() * World.Field().Rows(), 45) << "the board was built";

    // The spawn button takes drags only while the board takes the action, and looks it.
    auto& gameplay = *State<GameplayState>().Screen();
    // The widget wraps an engine button; interactability and the canvas group are read from that
    // inner button.
    Engine::Button& spawn = *gameplay.StartTowerSpawnButton->button;
    const auto* spawnGroup = spawn.Node().GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(spawnGroup, nullptr);
    // The level opens outside the player phase, and this must be seen within ten frames, before
    // the first turn begins.
    ASSERT_TRUE(World.StepUntil([&] { return !World.InPlayerPhase(); }, 10));
    // Gives the button a frame to follow the phase change before its state and alpha are read.
    World.Step(1);
    EXPECT_FALSE(spawn.IsInteractable());
    EXPECT_LT(spawnGroup->Alpha, 1.0f);
    ASSERT_TRUE(World.WaitForPlayerOrEnd());
    World.Step(1);
    EXPECT_TRUE(spawn.IsInteractable());
    EXPECT_FLOAT_EQ(spawnGroup->Alpha, 1.0f);
    EXPECT_EQ(gameplay.PowerPresenter->powerText->GetText(), "LVL 1") << "the composition wired the power presenter";

    // A failing ASSERT_TRUE inside the lambda leaves only the lambda. The test is marked as
    // failed, but the loop goes on until the level ends or the move limit is reached.
    ASSERT_EQ(PlayUntilTheLevelEnds([&] { ASSERT_TRUE(TestSupport::Defend(World)); }), "WinState");
    WinState& win = State<WinState>();
    WinScreen& screen = *win.Screen();
    // The win state clears the board over several frames; 60 frames allow it one second. The score
    // is read only after this, since clearing still adds to it.
    ASSERT_TRUE(World.StepUntil([&] { return win.IsBoardCleared(); }, 60));
    EXPECT_EQ(Count<Mechanics::Tower>() + Count<Mechanics::Enemy>(), 0);
    // The results are those after the clearing paid out for the towers it took.
    const int score = World.Get<ScoreAccountant>().CurrentScore();
    // Rules out a screen that matches merely because both values are zero.
    EXPECT_GT(score, 0);
    EXPECT_EQ(screen.ScoreValueText->GetText(), std::to_string(score));
    EXPECT_EQ(screen.RoundValueText->GetText(), "3");
    World.Step(2);
    EXPECT_TRUE(screen.Node().ActiveSelf());

    World.Press(screen.ContinueButton.Get());
    // No frame is stepped between the press and this check: Continue changes state within the
    // click itself.
    ASSERT_EQ(World.Current(), "MainState");
    EXPECT_FALSE(screen.Node().ActiveSelf());
    EXPECT_EQ(Hearts(), hearts) << "a victory spends no heart";
    const LevelConfigPtr first = World.Get<ILevelDataProvider>().GetLevelByIndex(0);
    const LevelSaveData* record = World.Get<ILevelsSaveSystem>().GetDataForLevel(first);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->LevelState, LevelPointState::Complete);
    // The saved metric is text, and it matches the "3" the win screen showed as its round.
    EXPECT_EQ(record->GetMetric("round"), std::optional<std::string>("3"));
    EXPECT_EQ(World.FirstIncompleteIndex(), 1) << "Play now asks for the second level";
    // The map shows it.
    auto& map = *World.Get<IScreenService>().GetScreen<MainScreen>()->Roadmap;
    // Guards the indexing below, and the expected index 1 needs a second point on the map.
    ASSERT_GE(map.Points().size(), 2u);
    EXPECT_EQ(map.Points()[0]->State(), LevelPointState::Complete);
    EXPECT_EQ(map.GetFirstUncompletedIndex(), 1);

    // A late frame of the cleared board pays nothing into the next level.
    World.PressPlay();
    ASSERT_TRUE(World.StepUntilState("GameplayState"));
    // The first level ended with a score above zero, so a zero here shows that it was reset and
    // that nothing was added late.
    EXPECT_EQ(World.Get<ScoreAccountant>().CurrentScore(), 0);
}

TEST_F(LevelFlowTest, ADefeatRevivedFromStockClearsTheEnemiesAndPlayGoesOn) {
    // Two in stock, so that a second press could spend another one; with a single revive the
    // double press below would prove nothing.
    World.Get<ReviveCollector>().Set(2);
    const int hearts = Hearts();
    World.PressPlay();
    ASSERT_TRUE(World.StepUntilState("GameplayState"));
    ASSERT_EQ(Lose(), "DefeatState");
    World.Step(2);
    DefeatScreen& screen = *State<DefeatState>().Screen();
    ASSERT_TRUE(screen.Node().ActiveSelf());
    EXPECT_EQ(World.Get<LimitsService>().Level().GetAccount(LevelLimitType::ReviveAttempts), std::make_pair(1, 3));
    // Tower count and turn are taken before the revive, to show afterwards that only the enemies
    // were removed.
    const int towers = Count<Mechanics::Tower>();
    const std::string turn = std::to_string(World.Get<TurnsAccountant>().CurrentTurn());

    // Two presses of the stock button: one revive.
    World.Press(screen.InventoryReviveButton.Get());
    World.Press(screen.InventoryReviveButton.Get());
    // From 2 to 1: the second press found the revive already under way.
    EXPECT_EQ(World.Get<ReviveCollector>().CurrentCount(), 1);
    EXPECT_FALSE(screen.InventoryReviveButton->button->IsInteractable());
    // Using the stock button closes the advertisement button as well, so one defeat cannot be
    // revived through both.
    EXPECT_FALSE(screen.AdReviveButton->button->IsInteractable());
    EXPECT_FALSE(screen.Node().ActiveSelf());
    // The return to play takes some frames and must happen within 60, one second.
    ASSERT_TRUE(World.StepUntilState("GameplayState", 60));
    EXPECT_EQ(Count<Mechanics::Enemy>(), 0);
    EXPECT_EQ(Count<Mechanics::Tower>(), towers) << "towers stay";
    EXPECT_EQ(std::to_string(World.Get<TurnsAccountant>().CurrentTurn()), turn);

    // Play resumes with an enemy phase, then a counted player turn.
    ASSERT_TRUE(World.WaitForPlayerOrEnd());
    EXPECT_EQ(World.Current(), "GameplayState");
    EXPECT_EQ(Hearts(), hearts);
    EXPECT_EQ(World.Get<ReviveCollector>().CurrentCount(), 1);
}

TEST_F(LevelFlowTest, ADefeatGivenUpAndSurrenderedSpendsOneHeartAndSavesNothing) {
    const int hearts = Hearts();
    World.PressPlay();
    ASSERT_TRUE(World.StepUntilState("GameplayState"));
    ASSERT_EQ(Lose(), "DefeatState");
    World.Step(2);
    DefeatScreen& defeat = *State<DefeatState>().Screen();
    // This test puts no revive in the collector, unlike the one above, so the button has nothing
    // to spend.
    EXPECT_FALSE(defeat.InventoryReviveButton->button->IsInteractable()) << "no revive in stock";
    World.Press(defeat.GiveUpButton.Get());
    ASSERT_EQ(World.Current(), "LoseState");
    World.Step(2);
    LoseScreen& lose = *State<LoseState>().Screen();
    EXPECT_FALSE(defeat.Node().ActiveSelf());
    ASSERT_TRUE(lose.Node().ActiveSelf());
    // Compared with the accountants and not with fixed numbers, so the check holds whatever score
    // and round the neglected level reached.
    EXPECT_EQ(lose.ScoreValueText->GetText(), std::to_string(World.Get<ScoreAccountant>().CurrentScore()));
    EXPECT_EQ(lose.RoundValueText->GetText(), std::to_string(World.Get<TurnsAccountant>().CurrentRound()));

    World.Press(lose.SurrenderButton.Get());
    // Neither a second surrender nor a revive pressed after it may take effect: the first press
    // decides, and the checks below expect one heart gone and the main menu.
    World.Press(lose.SurrenderButton.Get());
    World.Press(lose.ReviveButton.Get());
    EXPECT_TRUE(lose.Node().ActiveSelf()) << "up while the board is cleared";
    // Clearing the board delays the change of state, so up to 120 frames, two seconds, are
    // allowed.
    ASSERT_TRUE(World.StepUntilState("MainState", 120)) << World.Current();
    EXPECT_EQ(Hearts(), hearts - 1) << "one heart, however often pressed";
    EXPECT_EQ(Count<Mechanics::Tower>() + Count<Mechanics::Enemy>(), 0);
    EXPECT_FALSE(lose.Node().ActiveSelf());
    EXPECT_EQ(World.FirstIncompleteIndex(), 0) << "a surrendered level is not complete";
}

}  // namespace
