// A player's turns played headless: scripted touches go through the engine's input and the touch
// handler into the grid interactor, on a generated board.
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/Inputs/IInputHandler.h"
#include "Infrastructure/Inputs/MobileInputHandler.h"
#include "Mechanics/BoardTestWorld.h"

#include <gtest/gtest.h>

using namespace Mechanics;
using BoardTests::BoardWorld;
using BoardTests::DeathLog;
using BoardTests::WorldOptions;

namespace {

class ScriptedPlayTest : public ::testing::Test {
protected:
    static constexpr float ButtonBarTop = 1860.0f;  // the spawn button sits below the board
    const glm::vec2 SpawnButton{540.0f, 1890.0f};

    ScriptedPlayTest() : World(Options()) {
        auto& touch = static_cast<Infrastructure::MobileInputHandler&>(World.Get<Infrastructure::IInputHandler>());
        touch.SetPointerOverUIQuery([](glm::vec2 p) { return p.y > ButtonBarTop; });
        Loop = PlayerTurns();
    }
    ~ScriptedPlayTest() override { Stop = true; }

    static WorldOptions Options() {
        WorldOptions options;
        options.ScriptedTouches = true;
        return options;
    }

    // The player phase, turn after turn: listen, wait for one action, stop listening.
    Engine::Task<> PlayerTurns() {
        while (!Stop) {
            World.Interactor().Init();
            co_await World.Interactor().WaitForAction();
            ++Turns;
            World.Interactor().Dismiss();
        }
    }

    void Play() {
        while (World.Touches.PendingFrames() > 0) World.Runtime.Step(BoardWorld::Dt);
        World.Runtime.StepFrames(2, BoardWorld::Dt);
    }
    void Tap(int x, int y) {
        World.Touches.Tap(World.ScreenOf(x, y));
        Play();
    }
    void Drag(glm::ivec2 from, glm::ivec2 to) {
        World.Touches.Drag(World.ScreenOf(from.x, from.y), World.ScreenOf(to.x, to.y), 4);
        Play();
    }
    // The spawn button's own drag begins once the finger has left it; it then starts spawn mode.
    void SpawnDrag(glm::ivec2 to) {
        World.Touches.TouchDown(SpawnButton).TouchMove(SpawnButton + glm::vec2(0.0f, -30.0f));
        World.Runtime.StepFrames(2, BoardWorld::Dt);
        World.Interactor().StartTowerSpawnMode();
        World.Touches.TouchMove(World.ScreenOf(to.x, to.y)).TouchUp(World.ScreenOf(to.x, to.y));
        Play();
    }

    BoardWorld World;
    DeathLog Deaths;
    int Turns = 0;
    bool Stop = false;
    Engine::Task<> Loop;
};

TEST_F(ScriptedPlayTest, TapsAndDragsSpawnMergeAndMoveTowers) {
    Tap(0, 0);
    EXPECT_EQ(World.Board(2, 5), "1 . | . . | . . | . . | . .");
    Tap(0, 1);
    Drag({0, 1}, {0, 0});
    EXPECT_EQ(World.Board(2, 5), "2 . | . . | . . | . . | . .") << "two towers of 1 merged into one of 2";
    Drag({0, 0}, {1, 2});
    EXPECT_EQ(World.Board(2, 5), ". . | . . | . 2 | . . | . .");
    EXPECT_EQ(Turns, 4);

    World.NextPower().IncreasePower();  // a power-up: the next tower is a 2
    SpawnDrag({1, 2});
    EXPECT_EQ(World.Board(2, 5), ". . | . . | . 4 | . . | . .") << "dropped on an equal tower: upgraded";
    SpawnDrag({0, 4});
    EXPECT_EQ(World.Board(2, 5), ". . | . . | . 4 | . . | 1 .");
    EXPECT_EQ(Turns, 6);

    Tap(5, 2);  // not buildable: the turn goes on
    Tap(1, 2);  // 4 is not the next power: refused
    EXPECT_EQ(Turns, 6);
    Drag({1, 2}, {0, 4});
    EXPECT_EQ(World.Board(2, 5), ". . | . . | . 1 | . . | 4 .") << "unequal towers swap";
    EXPECT_EQ(Turns, 7);

    // A tap on the button bar over the board's edge acts on neither.
    World.Touches.Tap(SpawnButton);
    Play();
    EXPECT_EQ(Turns, 7);
    EXPECT_EQ(Deaths.Count(), 0);
    EXPECT_FALSE(World.Interactor().IsInSpawnMode());
    // Every tower stands at the centre of its cell.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 2; ++x) {
            if (GridObjectBase* unit = World.Cell(x, y).Occupant()) {
                EXPECT_EQ(unit->Node().LocalPosition(), glm::vec3(0.0f));
            }
        }
    }
}

// With the scene's own event system: a widget over the board takes the touches that begin on it.
TEST(ScriptedPlayUiTest, AWidgetOverTheBoardKeepsItsTapsAndDragsToItself) {
    WorldOptions options;
    options.ScriptedTouches = true;
    BoardWorld world(options);
    Engine::Scene& scene = world.Runtime.ActiveScene();
    auto& canvasNode = scene.CreateNode("Canvas");
    auto& canvas = canvasNode.AddComponent<Engine::Canvas>();
    canvasNode.AddComponent<Engine::CanvasScaler>();
    scene.CreateNode("EventSystem").AddComponent<Engine::EventSystem>();
    // A button laid over cell (0, 2).
    const glm::vec2 over = world.ScreenOf(0, 2);
    Engine::RectTransform& button = Engine::CreateUINode(canvasNode, "Button");
    button.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});  // from the top-left corner, y down like the screen
    button.SetSizeDelta({120.0f, 120.0f});
    button.SetAnchoredPosition(over);
    button.Node().AddComponent<Engine::Image>();
    canvas.UpdateLayout();
    ASSERT_NE(Engine::EventSystem::Current(), nullptr);
    ASSERT_NE(Engine::EventSystem::Current()->Raycast(over), nullptr) << "the button lies over the cell";

    world.PutTower(0, 1, 2);
    int turns = 0;
    struct Turns {
        static Engine::Task<> Run(BoardWorld& w, int& count) {
            for (;;) {
                w.Interactor().Init();
                co_await w.Interactor().WaitForAction();
                ++count;
                w.Interactor().Dismiss();
            }
        }
    };
    Engine::Task<> loop = Turns::Run(world, turns);
    auto play = [&] {
        while (world.Touches.PendingFrames() > 0) world.Runtime.Step(BoardWorld::Dt);
        world.Runtime.StepFrames(2, BoardWorld::Dt);
    };

    world.Touches.Tap(over);
    world.Touches.Drag(over, world.ScreenOf(0, 3), 3);
    play();
    EXPECT_EQ(turns, 0) << "neither the tap nor the drag that began on the button reached the board";
    EXPECT_EQ(world.Board(1, 4), ". | 2 | . | .");

    world.Touches.Tap(world.ScreenOf(0, 4));
    world.Touches.Drag(world.ScreenOf(0, 1), over, 3);  // a board drag may end over a widget
    play();
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(world.Board(1, 5), ". | . | 2 | . | 1");
}

}  // namespace
