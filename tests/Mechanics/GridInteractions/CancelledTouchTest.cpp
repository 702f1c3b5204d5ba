// A touch the platform calls off (focus lost, app sent to the background) in the game as it
// ships: a drag it cuts short ends as a drop on no cell, and the player phase still waits.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Infrastructure/UI/UIBeginDragButton.h"
#include "Mechanics/GridInteractions/GridInteractor.h"
#include "Mechanics/GridInteractions/TowerActionResolver.h"
#include "Mechanics/GridObjects/Tower.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using namespace Mechanics;
using FlowTests::GameWorld;

class CancelledTouchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(World.StartFirstLevelFromMenu()); }

    GridInteractor& Interactor() { return static_cast<GridInteractor&>(World.Get<IGridInteractor>()); }
    Infrastructure::UIBeginDragButton& SpawnButton() {
        return *World.Get<Infrastructure::IScreenService>().GetScreen<Infrastructure::GameplayScreen>()->StartTowerSpawnButton;
    }
    int Towers() { return static_cast<int>(World.Runtime.ActiveScene().FindComponents<Tower>().size()); }
    void Play() {
        while (World.Touches.PendingFrames() > 0) World.Step();
        World.Step(2);
    }
    // The phase still takes exactly its one action.
    void ExpectThePhaseWaits() {
        EXPECT_TRUE(World.InPlayerPhase());
        EXPECT_TRUE(Interactor().AcceptsInput());
        EXPECT_FALSE(Interactor().IsInSpawnMode());
        EXPECT_EQ(Interactor().PreviewTower(), nullptr);
        EXPECT_FALSE(Interactor().DragHandler().IsDragging());
        EXPECT_TRUE(SpawnButton().Node().ActiveSelf()) << "the spawn button shows again";
    }

    GameWorld World;
};

TEST_F(CancelledTouchTest, ACancelledTowerDragPutsTheTowerBackInItsCell) {
    Tower* tower = World.Get<TowerActionResolver>().Spawner().Spawn(World.Cell(0, 2), 1);
    ASSERT_NE(tower, nullptr);
    const glm::vec2 from = World.ScreenOf(0, 2);
    World.Touches.TouchDown(from).TouchMove(glm::mix(from, World.ScreenOf(1, 3), 0.5f)).TouchMove(World.ScreenOf(1, 3));
    Play();
    ASSERT_TRUE(Interactor().DragHandler().IsDragging());
    ASSERT_GT(glm::distance(tower->Node().Position(), World.Cell(0, 2).Node().Position()), 0.5f) << "the tower follows the finger";

    World.Touches.Cancel();
    Play();
    EXPECT_EQ(tower->Node().Parent(), &World.Cell(0, 2).Node());
    EXPECT_EQ(tower->Node().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(World.Cell(0, 2).Occupant(), tower);
    EXPECT_TRUE(World.Cell(1, 3).IsEmpty());
    ExpectThePhaseWaits();

    // The turn's action is still to come: the next drag moves the tower and ends the phase.
    World.Drag({0, 2}, {1, 2});
    EXPECT_EQ(World.Cell(1, 2).Occupant(), tower);
    EXPECT_TRUE(World.StepUntil([&] { return !World.InPlayerPhase(); }, 60));
}

TEST_F(CancelledTouchTest, ACancelledSpawnDragEndsSpawnModeAndDropsNothing) {
    for (Engine::Canvas* canvas : Engine::Canvas::RootCanvases(SpawnButton().Node().GetScene())) canvas->UpdateLayout();
    const glm::vec2 button = Engine::RectOf(SpawnButton().Node()).ScreenRect().Centre();
    World.Touches.TouchDown(button).TouchMove(button + glm::vec2(0.0f, -40.0f)).TouchMove(World.ScreenOf(0, 2));
    Play();
    ASSERT_TRUE(Interactor().IsInSpawnMode());
    ASSERT_NE(Interactor().PreviewTower(), nullptr);
    ASSERT_FALSE(SpawnButton().Node().ActiveSelf()) << "the button hides while its tower is dragged";

    World.Touches.Cancel();
    Play();
    ExpectThePhaseWaits();
    EXPECT_TRUE(World.Cell(0, 2).IsEmpty());
    EXPECT_EQ(Towers(), 0) << "the preview is gone";

    // A tap now spawns one tower of its own; no stale preview is dropped with it.
    World.Tap(0, 3);
    EXPECT_NE(World.Cell(0, 3).Occupant(), nullptr);
    EXPECT_EQ(Towers(), 1);
    EXPECT_TRUE(World.StepUntil([&] { return !World.InPlayerPhase(); }, 60));
}

}  // namespace
