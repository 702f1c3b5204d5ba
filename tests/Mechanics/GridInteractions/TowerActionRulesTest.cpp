// The player's action rules as one table: (board before, gesture, next power) ->
// (board after, events, next power). Gestures go through the grid interactor as screen points.
#include "Engine/Tasks/Task.h"
#include "Mechanics/BoardTestWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>

using namespace Mechanics;
using BoardTests::BoardWorld;
using BoardTests::DeathLog;
using BoardTests::WorldOptions;

namespace {

// One row of the table. Events holds everything the recorders in Rule note from the gesture on, in
// order, so an empty list demands that no watched event came, the end of the turn included.
struct RuleCase {
    const char* Name;
    const char* Before;  // columns 0..2 of rows 0..1: "." empty, "8" a tower, "e3" an enemy
    std::vector<TowerActionType> Locked;
    const char* Gesture;  // "tap X,Y" | "drag X,Y X,Y" | "drop X,Y"; "off" for a point outside the board
    int NextPower;
    const char* After;
    std::vector<std::string> Events;
    int NextPowerAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing case by its
// name instead of its raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.Name; }

class TowerActionRulesTest : public ::testing::TestWithParam<RuleCase> {
protected:
    TowerActionRulesTest() : World(Options()) {}
    // Static, since it runs while World is being constructed and no member of the fixture may be
    // used yet.
    static WorldOptions Options() {
        WorldOptions options;
        options.HighestTowerPower = 128;  // so a doubled 128 has no template
        return options;
    }

    // Reads the board one blank-separated token at a time, so the bars need blanks around them
    // too. In "2 . . | . 64 ." the 2 goes to (0, 0); the bar moves to row 1, the dot steps over
    // column 0, and 64 lands on (1, 1).
    void Lay(const std::string& board) {
        std::istringstream in(board);
        std::string token;
        int x = 0, y = 0;
        while (in >> token) {
            if (token == "|") {
                ++y;
                x = 0;
                continue;
            }
            if (token[0] == 'e')
                World.PutEnemy(x, y, std::stoi(token.substr(1)));
            else if (token != ".")
                World.PutTower(x, y, std::stoi(token));
            ++x;
        }
    }

    // Turns a table position into a screen point. A text that does not hold two numbers throws, so
    // a mistyped row fails instead of quietly using cell (0, 0).
    glm::vec2 Point(const std::string& where) {
        if (where == "off") return World.OffBoard();
        int x = 0, y = 0;
        if (std::sscanf(where.c_str(), "%d,%d", &x, &y) != 2) throw std::invalid_argument(where);
        return World.ScreenOf(x, y);
    }

    void Perform(const std::string& gesture) {
        std::istringstream in(gesture);
        // Tap and drop name one point and leave b empty; only drag reads it.
        std::string kind, a, b;
        in >> kind >> a >> b;
        auto& input = World.FakeInput;
        if (kind == "tap") {
            input.Click.Raise(Point(a));
        } else if (kind == "drag") {
            const glm::vec2 from = Point(a), to = Point(b);
            input.DragBegin.Raise(from);
            input.Drag.Raise((from + to) * 0.5f);
            input.Drag.Raise(to);
            input.DragEnd.Raise(to);
        } else if (kind == "drop") {
            input.Pointer = {540.0f, 1900.0f};  // on the spawn button below the board
            // No DragBegin is raised here: spawn mode is what starts this drag, and the usual Drag
            // and DragEnd follow.
            World.Interactor().StartTowerSpawnMode();
            input.Drag.Raise(Point(a));
            input.DragEnd.Raise(Point(a));
        } else {
            throw std::invalid_argument(gesture);
        }
    }

    // Suspends until the interactor reports a finished action. A refused gesture never resumes it,
    // which is why those rows have no "turn"; where there is one, it comes last.
    Engine::Task<> WatchTurn() {
        co_await World.Interactor().WaitForAction();
        Events.push_back("turn");
    }

    BoardWorld World;
    DeathLog Deaths;
    std::vector<std::string> Events;
};

// Board, locks and next power are set up, and a frame is stepped, before the recorders are
// attached, so nothing caused by the setup gets into Events.
TEST_P(TowerActionRulesTest, Rule) {
    const RuleCase& c = GetParam();
    Lay(c.Before);
    for (TowerActionType action : c.Locked) World.Resolver().LockAction(action);
    World.NextPower().SetPower(c.NextPower);
    World.Runtime.Step(BoardWorld::Dt);

    World.Resolver().Spawner().OnTowerSpawned.Add([this](Tower& t) { Events.push_back(fmt::format("spawned {0}", t.Power())); });
    World.Resolver().Merger().OnTowerMerged.Add([this] { Events.push_back("merged"); });
    World.Interactor().OnDragEndPreviewTower().Add([this] { Events.push_back("drag-end"); });
    // No row expects a death, so if a merge or an upgrade counted as one, the extra entry would
    // fail the case.
    Deaths.Also = [this](GridObjectBase& unit) { Events.push_back(fmt::format("died {0}", unit.Power())); };
    World.Sounds.OnPlay = [this](Infrastructure::SoundId id) {
        if (id == Infrastructure::SoundId::Bounce) Events.push_back("bounce");
    };
    // A haptic of another kind is noted as "haptic?", which no row expects, so it fails the case.
    World.Haptics.OnPlay = [this](Infrastructure::HapticKind kind) {
        Events.push_back(kind == Infrastructure::HapticKind::SoftImpact ? "soft"
                         : kind == Infrastructure::HapticKind::Failure  ? "failure"
                                                                        : "haptic?");
    };

    // The interactor has to listen and the wait has to be in place before the gesture, because the
    // action may finish while the input events are still being raised.
    World.Interactor().Init();
    Engine::Task<> turn = WatchTurn();
    Perform(c.Gesture);
    World.Runtime.StepFrames(2, BoardWorld::Dt);

    // Board writes cells in the notation of the table, so After has to match it to the last blank.
    EXPECT_EQ(World.Board(3, 2), c.After);
    EXPECT_EQ(Events, c.Events);
    EXPECT_EQ(World.NextPower().CurrentPower(), c.NextPowerAfter);
    EXPECT_FALSE(World.Interactor().IsInSpawnMode());
    EXPECT_EQ(World.Interactor().PreviewTower(), nullptr);
    // Whatever happened, every tower stands at its cell's centre and the cells agree with their towers.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            GridObjectBase* unit = World.Cell(x, y).Occupant();
            if (!unit) continue;
            // Three links are kept separately and must agree: the cell's occupant, the unit's own
            // cell and the scene parent. With the parent right, a local position of zero means the
            // cell's centre.
            EXPECT_EQ(unit->Cell(), &World.Cell(x, y)) << x << "," << y;
            EXPECT_EQ(unit->Node().Parent(), &World.Cell(x, y).Node());
            EXPECT_EQ(unit->Node().LocalPosition(), glm::vec3(0.0f));
        }
    }
}

using A = TowerActionType;
// What a move or a swap leaves behind: no spawn or merge event, just the soft haptic and then the
// end of the turn.
const std::vector<std::string> Turned{"soft", "turn"};

// An action that is locked or impossible gives way to the next one that fits: with Merge locked
// two 16s swap, and with Upgrade locked a 2 dropped on a 2 merges into 4. Each row that ends the
// turn also puts the next power back to 1; the others leave it as it was. Swapping equal towers
// does not change the board text, so there only the events and the next power show that it
// happened.
INSTANTIATE_TEST_SUITE_P(
    Table, TowerActionRulesTest,
    ::testing::Values(
        // Taps: Spawn, then Upgrade.
        RuleCase{
            "TapEmptyBuildableSpawnsTheNextPower", ". . . | . . .", {}, "tap 0,0", 4, "4 . . | . . .", {"spawned 4", "soft", "turn"}, 1},
        RuleCase{"TapEmptyColumnTwoFails", ". . . | . . .", {}, "tap 2,1", 2, ". . . | . . .", {"failure"}, 2},
        RuleCase{"TapOffTheBoardDoesNothing", "4 . . | . . .", {}, "tap off", 2, "4 . . | . . .", {}, 2},
        RuleCase{"TapEqualTowerUpgrades", "8 . . | . . .", {}, "tap 0,0", 8, "16 . . | . . .", {"merged", "bounce", "soft", "turn"}, 1},
        RuleCase{"TapOtherPowerTowerFails", "8 . . | . . .", {}, "tap 0,0", 4, "8 . . | . . .", {"failure"}, 4},
        RuleCase{"TapUpgradeWithoutTemplateFails", "128 . . | . . .", {}, "tap 0,0", 128, "128 . . | . . .", {"failure"}, 128},
        RuleCase{"TapEnemyFails", ". . e3 | . . .", {}, "tap 2,0", 1, ". . e3 | . . .", {"failure"}, 1},
        RuleCase{"TapWithSpawnLockedFails", ". . . | . . .", {A::Spawn}, "tap 1,1", 1, ". . . | . . .", {"failure"}, 1},
        RuleCase{"TapWithUpgradeLockedFails", "2 . . | . . .", {A::Upgrade}, "tap 0,0", 2, "2 . . | . . .", {"failure"}, 2},
        // Tower drags: Move, Merge, Swap.
        RuleCase{"DragOntoEmptyBuildableMoves", "4 . . | . . .", {}, "drag 0,0 1,1", 2, ". . . | . 4 .", Turned, 1},
        RuleCase{"DragOntoItsOwnCellFails", "4 . . | . . .", {}, "drag 0,0 0,0", 2, "4 . . | . . .", {"failure"}, 2},
        RuleCase{"DragOntoColumnTwoFails", "4 . . | . . .", {}, "drag 0,0 2,0", 2, "4 . . | . . .", {"failure"}, 2},
        RuleCase{"DragOffTheBoardPutsTheTowerBack", "4 . . | . . .", {}, "drag 0,0 off", 2, "4 . . | . . .", {}, 2},
        RuleCase{"DragFromAnEmptyCellDoesNothing", ". 4 . | . . .", {}, "drag 0,0 1,0", 2, ". 4 . | . . .", {}, 2},
        RuleCase{"DragOntoEqualTowerMerges",
                 "16 16 . | . . .",
                 {},
                 "drag 0,0 1,0",
                 2,
                 ". 32 . | . . .",
                 {"merged", "bounce", "soft", "turn"},
                 1},
        RuleCase{"DragOntoOtherPowerSwaps", "16 4 . | . . .", {}, "drag 0,0 1,0", 2, "4 16 . | . . .", Turned, 1},
        RuleCase{"DragAcrossRowsSwaps", "2 . . | . 64 .", {}, "drag 1,1 0,0", 2, "64 . . | . 2 .", Turned, 1},
        RuleCase{"DragWithMergeLockedSwaps", "16 16 . | . . .", {A::Merge}, "drag 0,0 1,0", 2, "16 16 . | . . .", Turned, 1},
        RuleCase{"DragTopTiersWithoutTemplateSwaps", "128 128 . | . . .", {}, "drag 1,0 0,0", 2, "128 128 . | . . .", Turned, 1},
        RuleCase{"DragWithMoveLockedFails", "4 . . | . . .", {A::Move}, "drag 0,0 1,0", 2, "4 . . | . . .", {"failure"}, 2},
        RuleCase{"DragWithSwapLockedFails", "16 4 . | . . .", {A::Swap}, "drag 0,0 1,0", 2, "16 4 . | . . .", {"failure"}, 2},
        RuleCase{"DragOntoAnEnemyFails", "4 e3 . | . . .", {}, "drag 0,0 1,0", 2, "4 e3 . | . . .", {"failure"}, 2},
        // Spawn-button drops: Spawn, Upgrade, Merge with the preview.
        RuleCase{"DropOnEmptyBuildableSpawns",
                 ". . . | . . .",
                 {},
                 "drop 1,0",
                 4,
                 ". 4 . | . . .",
                 {"spawned 4", "soft", "drag-end", "turn"},
                 1},
        RuleCase{"DropOnColumnTwoDoesNothing", ". . . | . . .", {}, "drop 2,0", 4, ". . . | . . .", {"drag-end"}, 4},
        RuleCase{"DropOffTheBoardDoesNothing", ". . . | . . .", {}, "drop off", 4, ". . . | . . .", {"drag-end"}, 4},
        RuleCase{"DropOnEqualTowerUpgrades",
                 "2 . . | . . .",
                 {},
                 "drop 0,0",
                 2,
                 "4 . . | . . .",
                 {"merged", "bounce", "soft", "drag-end", "turn"},
                 1},
        RuleCase{"DropOnOtherPowerTowerFails", "8 . . | . . .", {}, "drop 0,0", 2, "8 . . | . . .", {"failure", "drag-end"}, 2},
        RuleCase{"DropWithUpgradeLockedMergesThePreview",
                 "2 . . | . . .",
                 {A::Upgrade},
                 "drop 0,0",
                 2,
                 "4 . . | . . .",
                 {"merged", "bounce", "soft", "drag-end", "turn"},
                 1},
        RuleCase{"DropWithoutAPreviewDoesNothing", ". . . | . . .", {}, "drop 0,0", 0, ". . . | . . .", {"drag-end"}, 0}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.Name); });

}  // namespace
