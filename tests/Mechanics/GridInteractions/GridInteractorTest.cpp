/*
 * Drives the grid interactor through a fake input source and checks what taps, tower drags and
 * spawn drags do to the board and to the player's turn. A test starts PlayerTurn, which calls Init
 * and waits, then raises input events. These are handled inside the raise, so results can be read
 * straight after it. A successful action completes the wait, and the turn then calls Dismiss; a
 * refused one leaves it open. Frames are stepped only where destroyed objects have to be cleared
 * away.
 */
#include "Engine/Core/Log.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Mechanics/BoardTestWorld.h"
#include "Mechanics/GridObjects/PowerDisplay.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Mechanics;
using BoardTests::BoardWorld;
using BoardTests::DeathLog;
using Infrastructure::HapticKind;

namespace {

class GridInteractorTest : public ::testing::Test {
protected:
    GridInteractor& Interactor() { return World.Interactor(); }
    BoardTests::FakeInputHandler& Input() { return World.FakeInput; }
    // Needs a live preview, since the pointer is followed unchecked; tests first assert that there
    // is one wherever it might be missing.
    std::string PreviewLabel() {
        return std::to_string(Interactor().PreviewTower()->Node().GetComponent<Mechanics::PowerDisplay>()->ShownPower());
    }

    // Plays a whole drag with no frame between its events. The target is sent twice, as the last
    // move and as the release.
    void TowerDrag(glm::ivec2 from, glm::ivec2 to) {
        Input().DragBegin.Raise(World.ScreenOf(from.x, from.y));
        Input().Drag.Raise(World.ScreenOf(to.x, to.y));
        Input().DragEnd.Raise(World.ScreenOf(to.x, to.y));
    }
    void BeginSpawnDrag() {
        // StartTowerSpawnMode takes no position, so the pointer has to be in place before the
        // call.
        Input().Pointer = {540.0f, 1900.0f};
        Interactor().StartTowerSpawnMode();
    }

    // What the player-turn state does: one action, then stop listening.
    Engine::Task<> PlayerTurn() {
        Interactor().Init();
        // The coroutine resumes inside the raise that completes the action, so the lines below run
        // before Raise returns to the test.
        co_await Interactor().WaitForAction();
        ++Turns;
        Interactor().Dismiss();
    }

    BoardWorld World;
    DeathLog Deaths;
    int Turns = 0;
};

TEST_F(GridInteractorTest, ListensOnlyBetweenInitAndDismissAndTakesOneActionPerTurn) {
    Input().Click.Raise(World.ScreenOf(0, 0));
    EXPECT_TRUE(World.Cell(0, 0).IsEmpty()) << "not listening before Init";

    Engine::Task<> turn = PlayerTurn();
    // If this subscribed a second time, one tap would be handled twice.
    Interactor().Init();  // a second Init changes nothing
    // Two taps in one raise: the first completes the turn and the turn's end dismisses the rest.
    bool secondSent = false;
    // Sends a second tap from within the first one's raise. The exchange lets it through only
    // once; without it the handler would call itself without end.
    const std::uint64_t again = Input().Click.Add([&](glm::vec2) {
        if (std::exchange(secondSent, true)) return;
        Input().Click.Raise(World.ScreenOf(0, 1));
    });
    Input().Click.Raise(World.ScreenOf(0, 0));
    Input().Click.Remove(again);
    EXPECT_TRUE(turn.IsCompleted());
    EXPECT_EQ(Turns, 1);
    // Board text lists columns left to right and rows split by a bar, with a dot for an empty
    // cell. Here row 0 holds a 1 and row 1 is empty, so the nested tap did nothing.
    EXPECT_EQ(World.Board(1, 2), "1 | .");
    EXPECT_FALSE(Interactor().IsInitialized());

    Input().Click.Raise(World.ScreenOf(0, 1));
    EXPECT_TRUE(World.Cell(0, 1).IsEmpty()) << "dismissed";
    Engine::Task<> next = PlayerTurn();
    // The earlier action must not count for this turn: a wait that stayed completed would end the
    // new turn before the player did anything.
    EXPECT_FALSE(next.IsCompleted()) << "a fresh wait each turn";
    Input().Click.Raise(World.ScreenOf(0, 1));
    EXPECT_TRUE(next.IsCompleted());
    EXPECT_EQ(Turns, 2);
}

TEST_F(GridInteractorTest, AFailedAttemptLeavesTheTurnOpen) {
    Engine::Task<> turn = PlayerTurn();
    // Column 4 lies outside the buildable columns 0 and 1, so this tap is refused, while the one
    // on column 1 below succeeds.
    Input().Click.Raise(World.ScreenOf(4, 2));
    EXPECT_FALSE(turn.IsCompleted());
    EXPECT_EQ(World.Haptics.Played, std::vector<HapticKind>{HapticKind::Failure});
    Input().Click.Raise(World.ScreenOf(1, 2));
    EXPECT_TRUE(turn.IsCompleted());
}

TEST_F(GridInteractorTest, WhilePausedEveryEventIsIgnored) {
    Tower& tower = World.PutTower(0, 0, 4);
    Engine::Task<> turn = PlayerTurn();
    Interactor().SetPause(true);
    Input().Click.Raise(World.ScreenOf(1, 0));
    TowerDrag({0, 0}, {1, 1});
    EXPECT_EQ(World.Board(2, 2), "4 . | . .");
    EXPECT_EQ(tower.Node().LocalPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(World.Haptics.Played.empty());
    Interactor().SetPause(false);
    // The turn begun before the pause is still the one waiting; ignored events neither ended it
    // nor used it up.
    Input().Click.Raise(World.ScreenOf(1, 0));
    EXPECT_TRUE(turn.IsCompleted());
}

TEST_F(GridInteractorTest, ADraggedTowerHoversOverThePointerAndFallsBackWhenTheDropFails) {
    Tower& tower = World.PutTower(1, 2, 8);
    Engine::Task<> turn = PlayerTurn();
    Input().DragBegin.Raise(World.ScreenOf(1, 2));
    EXPECT_TRUE(Interactor().DragHandler().IsDragging());
    EXPECT_EQ(World.Cell(1, 2).Occupant(), &tower) << "the tower keeps its cell during the drag";
    // Only the node moves while dragging. The cell keeps its occupant, which is what lets a failed
    // drop put the tower back.
    Input().Drag.Raise(World.ScreenOf(5, 3));
    const glm::vec3 over = World.Cell(5, 3).Node().Position();
    // The tower follows the pointer in x and z but is lifted in y, so height is only checked
    // against a lower bound.
    EXPECT_NEAR(tower.Node().Position().x, over.x, 1e-3);
    EXPECT_NEAR(tower.Node().Position().z, over.z, 1e-3);
    EXPECT_GT(tower.Node().Position().y, over.y + 0.4f);
    Input().Drag.Raise(World.OffBoard());  // no hit: it stays where it was
    EXPECT_NEAR(tower.Node().Position().x, over.x, 1e-3);
    // Column 5 is not buildable, so the drop fails: the tower returns to the centre of its own
    // cell and the turn stays open.
    Input().DragEnd.Raise(World.ScreenOf(5, 3));
    EXPECT_EQ(tower.Node().Parent(), &World.Cell(1, 2).Node());
    EXPECT_EQ(tower.Node().LocalPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(Interactor().DragHandler().IsDragging());
    EXPECT_FALSE(turn.IsCompleted());
}

TEST_F(GridInteractorTest, APausedReleaseStillPutsALiftedTowerBack) {
    Tower& tower = World.PutTower(0, 3, 2);
    Engine::Task<> turn = PlayerTurn();
    Input().DragBegin.Raise(World.ScreenOf(0, 3));
    Input().Drag.Raise(World.ScreenOf(1, 3));
    Interactor().SetPause(true);  // a popup opened mid-drag
    // Ignoring the release entirely would leave the tower in the air and the drag active. While
    // paused, the drop is skipped but the clean-up still runs.
    Input().DragEnd.Raise(World.ScreenOf(1, 3));
    EXPECT_EQ(World.Board(2, 4), ". . | . . | . . | 2 .") << "no move while paused";
    EXPECT_EQ(tower.Node().LocalPosition(), glm::vec3(0.0f)) << "but not left hanging over the board";
    EXPECT_FALSE(Interactor().DragHandler().IsDragging());
    EXPECT_FALSE(turn.IsCompleted());
}

TEST_F(GridInteractorTest, ThePreviewFollowsThePointerOnTheGroundAndIsNeverPlaced) {
    std::vector<Tower*> spawned;
    // Collects towers announced as spawned. The preview must not be among them, so the list stays
    // empty until the drop.
    World.Resolver().Spawner().OnTowerSpawned.Add([&](Tower& t) { spawned.push_back(&t); });
    World.NextPower().SetPower(8);
    Engine::Task<> turn = PlayerTurn();
    BeginSpawnDrag();
    ASSERT_TRUE(Interactor().IsInSpawnMode());
    Tower* preview = Interactor().PreviewTower();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(PreviewLabel(), "8");
    // The preview belongs to no cell and rests at ground height, unlike a dragged tower, which is
    // lifted.
    EXPECT_EQ(preview->Cell(), nullptr);
    EXPECT_NEAR(preview->Node().Position().y, 0.0f, 1e-4);

    // Taps and tower drags are not taken in spawn mode; drags move the preview.
    Input().DragBegin.Raise(World.ScreenOf(0, 0));
    EXPECT_FALSE(Interactor().DragHandler().IsDragging());
    Input().Drag.Raise(World.ScreenOf(6, 1));
    EXPECT_NEAR(preview->Node().Position().x, World.Cell(6, 1).Node().Position().x, 1e-3);
    EXPECT_NEAR(preview->Node().Position().z, World.Cell(6, 1).Node().Position().z, 1e-3);
    EXPECT_TRUE(spawned.empty());

    Input().DragEnd.Raise(World.ScreenOf(1, 4));
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_EQ(World.Cell(1, 4).Occupant(), spawned[0]);
    EXPECT_TRUE(turn.IsCompleted());
    World.Runtime.Step(BoardWorld::Dt);
    const std::vector<Engine::Ref<Tower>>* towers = nullptr;
    ASSERT_TRUE(World.Get<Infrastructure::GridObjectRegistry>().TryGetTypedList<Tower>(towers));
    // Only the dropped tower may remain in the registry; a leftover preview would make it 2.
    EXPECT_EQ(towers->size(), 1u) << "the preview is gone";
}

TEST_F(GridInteractorTest, ThePreviewKeepsUpWithTheNextPowerDuringTheDrag) {
    Engine::Task<> turn = PlayerTurn();
    BeginSpawnDrag();
    Input().Drag.Raise(World.ScreenOf(3, 3));
    EXPECT_EQ(PreviewLabel(), "1");
    const glm::vec3 where = Interactor().PreviewTower()->Node().Position();
    // Doubles the next power from 1 to 2 while the preview is out. The preview is fetched again
    // afterwards, so the test holds whether it is relabelled or replaced.
    World.NextPower().IncreasePower();  // a power-up lands mid-drag
    ASSERT_NE(Interactor().PreviewTower(), nullptr);
    EXPECT_EQ(PreviewLabel(), "2") << "the preview shows what the drop makes";
    EXPECT_EQ(Interactor().PreviewTower()->Node().Position(), where);
    Input().DragEnd.Raise(World.ScreenOf(0, 2));
    EXPECT_EQ(World.Board(1, 3), ". | . | 2");
    // The drop used up the raised power, and the next one is back at 1.
    EXPECT_EQ(World.NextPower().CurrentPower(), 1);
    EXPECT_TRUE(turn.IsCompleted());
}

TEST_F(GridInteractorTest, APreviewThatCouldNotBeMadeAppearsOnceTheNextPowerHasATemplate) {
    World.NextPower().SetPower(3);  // no tower of power 3
    Engine::Task<> turn = PlayerTurn();
    BeginSpawnDrag();
    // Spawn mode starts even without a preview, so a later change of the next power can still
    // supply one within the same drag.
    EXPECT_TRUE(Interactor().IsInSpawnMode());
    EXPECT_EQ(Interactor().PreviewTower(), nullptr);
    World.NextPower().SetPower(4);
    ASSERT_NE(Interactor().PreviewTower(), nullptr);
    EXPECT_EQ(PreviewLabel(), "4");
    Input().DragEnd.Raise(World.ScreenOf(1, 1));
    EXPECT_EQ(World.Board(2, 2), ". . | . 4");
}

TEST_F(GridInteractorTest, ASpawnDragNeverOutlivesItsRelease) {
    int ended = 0;
    Interactor().OnDragEndPreviewTower().Add([&] { ++ended; });
    Engine::Task<> turn = PlayerTurn();

    struct Ending {
        const char* Name;
        std::function<void()> Release;
    };
    // Three ways a drag can end apart from a normal drop. Each must leave spawn mode, remove the
    // preview and raise the end event exactly once.
    const Ending endings[] = {
        {"paused",
         [&] {
             Interactor().SetPause(true);
             Input().DragEnd.Raise(World.ScreenOf(0, 0));
             Interactor().SetPause(false);
         }},
        {"short", [&] { Input().Click.Raise(World.ScreenOf(0, 0)); }},  // released before the drag threshold
        {"no preview",
         [&] {
             World.NextPower().SetPower(0);
             Input().DragEnd.Raise(World.ScreenOf(0, 0));
         }},
    };
    int expectedEnds = 0;
    for (const Ending& ending : endings) {
        // The paused release leaves its turn open, but the short one completes it and so dismisses
        // the interactor; the last ending then needs a new turn.
        if (!Interactor().IsInitialized()) turn = PlayerTurn();  // the short release made a tower
        // Needed before each drag, as a next power of 0 gives no preview and the last ending sets
        // exactly that.
        World.NextPower().SetPower(1);
        BeginSpawnDrag();
        ending.Release();
        ++expectedEnds;
        EXPECT_FALSE(Interactor().IsInSpawnMode()) << ending.Name;
        EXPECT_EQ(Interactor().PreviewTower(), nullptr) << ending.Name;
        EXPECT_EQ(ended, expectedEnds) << ending.Name;
    }
    World.Runtime.Step(BoardWorld::Dt);
    // All three endings aim at cell (0, 0), so a single 1 there also shows that the paused release
    // and the one without a preview placed nothing.
    EXPECT_EQ(World.Board(1, 1), "1") << "the short release was a drop";
    // The last ending left the next power at 0; the tap below needs one that has a tower.
    World.NextPower().SetPower(1);
    Engine::Task<> next = PlayerTurn();
    Input().Click.Raise(World.ScreenOf(1, 0));
    EXPECT_TRUE(next.IsCompleted()) << "taps work again";
}

TEST_F(GridInteractorTest, DismissEndsASpawnDragThatWasCutOff) {
    int ended = 0;
    Interactor().OnDragEndPreviewTower().Add([&] { ++ended; });
    Engine::Task<> turn = PlayerTurn();
    BeginSpawnDrag();
    // A Ref and not a plain pointer, since the preview is destroyed by Dismiss and is tested
    // afterwards.
    const Engine::Ref<Tower> preview(Interactor().PreviewTower());
    Interactor().Dismiss();  // the level was left from a popup
    EXPECT_FALSE(preview);
    EXPECT_FALSE(Interactor().IsInSpawnMode());
    EXPECT_EQ(ended, 1);
    Engine::Task<> next = PlayerTurn();
    BeginSpawnDrag();
    EXPECT_NE(Interactor().PreviewTower(), nullptr) << "the next spawn drag gets its own preview";
}

TEST_F(GridInteractorTest, MergesAndUpgradesNeverTouchTheTowersTheyReplace) {
    // The tap below lands on a tower whose power equals the next power: 4 becomes 8. The drag
    // joins two towers of 8 into one of 16.
    World.NextPower().SetPower(4);
    const Engine::Ref<Tower> upgraded(World.PutTower(0, 0, 4));
    const Engine::Ref<Tower> source(World.PutTower(0, 1, 8));
    const Engine::Ref<Tower> target(World.PutTower(1, 1, 8));
    Engine::Task<> first = PlayerTurn();
    Input().Click.Raise(World.ScreenOf(0, 0));
    EXPECT_FALSE(upgraded);
    Engine::Task<> second = PlayerTurn();
    TowerDrag({0, 1}, {1, 1});
    EXPECT_FALSE(source);
    EXPECT_FALSE(target);
    // The checks that follow run after the replaced towers are freed, so a cell or registry entry
    // still naming one of them would show up here.
    World.Runtime.StepFrames(2, BoardWorld::Dt);  // the old towers' memory goes at the frame's end

    EXPECT_EQ(World.Board(2, 2), "8 . | . 16");
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 1}}) {
        GridObjectBase* made = World.Cell(x, y).Occupant();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Cell(), &World.Cell(x, y));
        // The result has to be a tower that starts at its new power, not an old one whose power
        // was raised.
        EXPECT_EQ(made->StartPower(), made->Power());
    }
    EXPECT_TRUE(World.Cell(0, 1).IsEmpty());
    EXPECT_EQ(Deaths.Count(), 0) << "replaced towers earn nothing";
    const std::vector<Engine::Ref<Tower>>* towers = nullptr;
    ASSERT_TRUE(World.Get<Infrastructure::GridObjectRegistry>().TryGetTypedList<Tower>(towers));
    EXPECT_EQ(towers->size(), 2u);
}

TEST_F(GridInteractorTest, RefusedActionsSayWhy) {
    Engine::LogCapture log;
    World.NextPower().SetPower(2048);  // capped at 128
    Tower& top = World.PutTower(0, 0, 2048);
    // Doubling 2048 asks for 4096, which has no template. Two lines are logged: an error from the
    // lookup and a warning from the merger.
    EXPECT_FALSE(World.Resolver().Merger().Upgrade(top));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No prefab found for power 4096"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[TowerMerger] No prefab found for upgraded power 4096"));

    // A preview tower stands in no cell, so an upgrade would have nowhere to put its result and is
    // refused.
    Tower* loose = World.Resolver().SpawnPreviewTower({0, 0, 0}, 2);
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(World.Resolver().Merger().Upgrade(*loose));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[TowerMerger] Target tower is not in a cell"));

    // The tower stands at (0, 0) but (1, 0) is given as its source. The mismatch is refused before
    // anything changes, so the tower keeps its cell.
    World.Resolver().Mover().Move(top, World.Cell(1, 0), World.Cell(1, 1));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Trying to move object that doesn't match source cell."));
    EXPECT_EQ(top.Cell(), &World.Cell(0, 0));

    // A failed spawn gives null and must leave the cell free for the next attempt.
    EXPECT_EQ(World.Resolver().Spawner().Spawn(World.Cell(1, 1), 5), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No prefab found for power 5"));
    EXPECT_TRUE(World.Cell(1, 1).IsEmpty());

    Engine::Task<> turn = PlayerTurn();
    // Differs from a tap on a cell that can't be built on, which plays the failure haptic: with no
    // cell hit there is only an info line.
    Input().Click.Raise(World.OffBoard());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[GridInteractor] No cell under the pointer"));
    EXPECT_TRUE(World.Haptics.Played.empty()) << "a tap off the board plays nothing";
}

}  // namespace
