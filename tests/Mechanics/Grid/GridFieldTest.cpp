/*
 * Checks how a board is generated, how its cells are looked up and how a cell and its unit refer
 * to each other. GenerateAsync makes the cells and completes after a frame step; its result must
 * then go to the field's Init before lookups find those cells. The generator tests follow that
 * order by hand, while the others start from a world whose board is ready. Destroyed objects are
 * watched through Engine::Ref, which turns false once its target is gone.
 */
#include <fmt/format.h>
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Mechanics/BoardTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace Mechanics;
using BoardTests::BoardWorld;
using BoardTests::DeathLog;
using BoardTests::WorldOptions;

namespace {

// Keeps BoardWorld from making its own board, so a test can set up the generator first and watch
// the task from its start.
WorldOptions Ungenerated() {
    WorldOptions options;
    options.GenerateBoard = false;
    return options;
}

TEST(FieldGeneratorTest, DefaultBoardIsBuiltRowByRowAndHandedBackAfterOneFrame) {
    BoardWorld world(Ungenerated());
    Engine::Task<FieldData> generation = world.Generator->GenerateAsync(world.Field());
    EXPECT_FALSE(generation.IsCompleted()) << "the board is handed back only after a frame";
    world.Runtime.Step(BoardWorld::Dt);
    ASSERT_TRUE(generation.IsCompleted());

    const FieldData data = generation.Result();
    EXPECT_EQ(data.Size, glm::ivec2(9, 5));
    EXPECT_EQ(data.Columns(), 9);
    EXPECT_EQ(data.Rows(), 5);
    ASSERT_EQ(data.Cells->size(), 45u);

    int buildable = 0;
    // The list is row-major, index = y * 9 + x: entry 21 is column 3 of row 2.
    for (std::size_t i = 0; i < data.Cells->size(); ++i) {
        const GridCell& cell = *(*data.Cells)[i];
        // Row 0 first, column 0 first within a row.
        EXPECT_EQ(cell.X(), static_cast<int>(i % 9));
        EXPECT_EQ(cell.Y(), static_cast<int>(i / 9));
        EXPECT_EQ(cell.IsBuildable(), cell.X() < 2) << cell.Node().Name();
        EXPECT_EQ(cell.Node().Name(), fmt::format("Cell_{0}_{1}", cell.X(), cell.Y()));
        // The cells know their field already, although Init has not run yet: the field is passed
        // to GenerateAsync.
        EXPECT_EQ(cell.Grid(), &world.Field());
        EXPECT_TRUE(cell.IsEmpty());
        buildable += cell.IsBuildable() ? 1 : 0;
    }
    // Columns 0 and 1 are buildable in each of the 5 rows, hence 10.
    EXPECT_EQ(buildable, 10);

    world.Field().Init(data);
    EXPECT_EQ(world.Field().Columns(), 9);
    EXPECT_EQ(world.Field().Rows(), 5);
    EXPECT_EQ(&world.Field().Cells(), data.Cells.get()) << "the field keeps the generator's list, not a copy";
    EXPECT_EQ(world.Cell(3, 1).Node().Name(), "Cell_3_1");
    // Centred on the generator: columns along x, rows along z.
    EXPECT_EQ(world.Cell(0, 0).Node().LocalPosition(), glm::vec3(-4.0f, 0.0f, -2.0f));
    EXPECT_EQ(world.Cell(8, 4).Node().LocalPosition(), glm::vec3(4.0f, 0.0f, 2.0f));
    EXPECT_EQ(world.Cell(4, 2).Node().LocalPosition(), glm::vec3(0.0f));
    // The offset is half the span between the first and last cell: (9 - 1) / 2 = 4 and (5 - 1) / 2
    // = 2. Subtracting it from the index puts cell (4, 2) at the origin.
    EXPECT_EQ(world.Generator->GetCenterOffset({9, 5}), glm::vec2(4.0f, 2.0f));
}

TEST(FieldGeneratorTest, OverrideSizeAndSpacingPlaceCellsAroundTheCentre) {
    BoardWorld world(Ungenerated());
    world.Generator->CellSize = {2.0f, 1.5f};
    Engine::Task<FieldData> generation = world.Generator->GenerateAsync(world.Field(), glm::ivec2(4, 3));
    world.Runtime.Step(BoardWorld::Dt);
    world.Field().Init(generation.Result());
    EXPECT_EQ(world.Field().Cells().size(), 12u);
    // With 4 columns 2 apart the span is 6, so x runs from -3 to 3; with 3 rows 1.5 apart it is 3,
    // so z runs from -1.5 to 1.5.
    EXPECT_EQ(world.Cell(0, 0).Node().LocalPosition(), glm::vec3(-3.0f, 0.0f, -1.5f));
    EXPECT_EQ(world.Cell(3, 2).Node().LocalPosition(), glm::vec3(3.0f, 0.0f, 1.5f));
}

TEST(FieldGeneratorTest, GeneratingAgainDestroysTheOldBoardAndItsUnitsWithoutDeaths) {
    BoardWorld world;
    DeathLog deaths;
    // Holding the shared pointer keeps the list alive and lets the test tell a refilled list from
    // a new one by comparing pointers.
    const std::shared_ptr<CellList> firstList = world.LastBoard.Cells;
    Engine::Ref<GridCell> oldCell(world.Cell(1, 1));
    Engine::Ref<Tower> oldTower(world.PutTower(1, 1, 4));
    Engine::Ref<Enemy> oldEnemy(world.PutEnemy(6, 3, 7));
    // Points at the registry's own list, not at a copy, so the same pointer shows the list emptied
    // later without a second lookup.
    const std::vector<Engine::Ref<Tower>>* towers = nullptr;
    ASSERT_TRUE(world.Get<Infrastructure::GridObjectRegistry>().TryGetTypedList<Tower>(towers));
    EXPECT_EQ(towers->size(), 1u);

    // The three checks after this call run before any frame step, so the old board has to go
    // inside the call itself and not when the task completes.
    Engine::Task<FieldData> again = world.Generator->GenerateAsync(world.Field());
    EXPECT_FALSE(oldCell) << "the previous board's cells are destroyed before the new ones are made";
    EXPECT_FALSE(oldTower);
    EXPECT_FALSE(oldEnemy);
    world.Runtime.Step(BoardWorld::Dt);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result().Cells->size(), 45u);
    EXPECT_EQ(again.Result().Cells, firstList) << "the first board's list was emptied and refilled in place";
    for (const auto& cell : *firstList) EXPECT_TRUE(cell);

    EXPECT_EQ(deaths.Count(), 0) << "units cleared with their cells pay nothing";
    EXPECT_TRUE(towers->empty()) << "destroyed units left the registry";
    // Until the field takes the new board, the old cells are simply gone.
    EXPECT_EQ(world.Field().GetCell(1, 1), nullptr);
    // Init is what makes the new cells reachable: the shared list is already full here, yet the
    // lookup just before still gave null.
    world.Field().Init(again.Result());
    EXPECT_NE(world.Field().GetCell(1, 1), nullptr);
    // Old cells left under the node would push this count past 45.
    EXPECT_EQ(world.Runtime.ActiveScene().FindNode("Board")->ChildCount(), 45u);
}

// A bad setup must still complete the task, with an empty list instead of a null one, so that the
// caller can pass the result to Init like any other board.
TEST(FieldGeneratorTest, BadTemplatesAndSizesGiveAnEmptyBoardAndALogLine) {
    BoardWorld world(Ungenerated());
    struct Case {
        const char* Name;
        std::function<void(FieldGenerator&)> Setup;
        glm::ivec2 Size;
        Engine::LogLevel Level;
        const char* Line;
    };
    const Case cases[] = {
        {"no template",
         [](FieldGenerator& g) { g.CellPrefab = nullptr; },
         {9, 5},
         Engine::LogLevel::Error,
         "[FieldGenerator] No cell template set"},
        {"template without a cell",
         [&](FieldGenerator& g) { g.CellPrefab = world.Runtime.Prefabs().Register("Test/NotACell", [](Engine::SceneNode&) {}); },
         {2, 2},
         Engine::LogLevel::Error,
         "[FieldGenerator] Cell template Test/NotACell has no GridCell"},
        {"no columns", [](FieldGenerator&) {}, {0, 5}, Engine::LogLevel::Warning, "[FieldGenerator] Board size 0 x 5 has no cells"},
    };
    // All cases share one world, so setups carry over. The last one changes nothing and still runs
    // with the template that has no GridCell, yet the line about the size has to appear.
    for (const Case& c : cases) {
        c.Setup(*world.Generator);
        Engine::LogCapture log;
        Engine::Task<FieldData> generation = world.Generator->GenerateAsync(world.Field(), c.Size);
        world.Runtime.StepFrames(2, BoardWorld::Dt);
        ASSERT_TRUE(generation.IsCompleted()) << c.Name;
        EXPECT_TRUE(generation.Result().Cells->empty()) << c.Name;
        EXPECT_TRUE(log.Contains(c.Level, c.Line)) << c.Name;
        world.Field().Init(generation.Result());
        EXPECT_EQ(world.Field().GetCell(0, 0), nullptr) << c.Name;
    }
    // Covers all the cases together: a cell made before a failure was noticed would still hang
    // under the board node.
    EXPECT_EQ(world.Runtime.ActiveScene().FindNode("Board")->ChildCount(), 0u) << "nothing half-made is left";
}

TEST(GridFieldTest, LookupsOutsideTheBoardGiveNoneAndSayWhere) {
    BoardWorld world;
    Engine::LogCapture log;
    // Each axis needs its own bounds check. On a 9-wide board (9, 0) would be flat index 9, which
    // is the valid cell (0, 1), so testing only the index against the list size would let it
    // through.
    const std::vector<std::pair<int, int>> outside{{-1, 0}, {9, 0}, {0, 5}, {0, -1}, {100, 100}};
    for (auto [x, y] : outside) {
        EXPECT_EQ(world.Field().GetCell(x, y), nullptr) << x << "," << y;
        EXPECT_FALSE(world.Field().IsInsideBounds(x, y));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, fmt::format("[GridField] No cell at ({0}, {1})", x, y)));
    }
    EXPECT_TRUE(world.Field().IsInsideBounds(8, 4));
    EXPECT_EQ(world.Field().GetCell(8, 4), &world.Cell(8, 4));
}

// A field that never saw Init must answer with null instead of reaching into a board it doesn't
// have.
TEST(GridFieldTest, LookupBeforeTheFirstBoardGivesNone) {
    GridField field;
    EXPECT_TRUE(field.Cells().empty());
    EXPECT_EQ(field.GetCell(0, 0), nullptr);
    EXPECT_EQ(field.GetRandomSpawnCell(0, {0, 3}), nullptr);
}

TEST(GridFieldTest, SpawnCellComesFromTheDistanceRangeOfItsRow) {
    BoardWorld world;
    world.PutEnemy(1, 2, 3);  // the pick may be an occupied cell

    struct Case {
        std::pair<int, int> Range;
        double Unit;         // the random draw
        int ExpectedColumn;  // -1: none
    };
    // Both ends of a range count. Distances 2 to 4 are columns 3, 4 and 5, and draws of 0.0, 0.5
    // and 0.99 pick them in turn. For 7 to 9 only column 8 exists, so even a draw of 0.99 must
    // give 8. Distance 8 would be column 9, one past the end, which leaves nothing to pick.
    const Case cases[] = {
        {{0, 0}, 0.99, 1},                                                          // a distance d is column d + 1
        {{2, 4}, 0.0, 3},   {{2, 4}, 0.5, 4}, {{2, 4}, 0.99, 5}, {{4, 2}, 0.7, 5},  // max below min: only min + 1
        {{7, 9}, 0.99, 8},                                                          // clipped at the last column
        {{8, 12}, 0.3, -1},                                                         // wholly beyond the board
    };
    for (const Case& c : cases) {
        // Drops any draw an earlier case left unused, so ScriptedLeft below counts this case's
        // single draw and nothing else.
        Engine::Random::ClearScript();
        Engine::Random::ScriptUnits({c.Unit});
        Engine::LogCapture log;
        GridCell* cell = world.Field().GetRandomSpawnCell(2, c.Range);
        const std::string label = fmt::format("range ({0}, {1})", c.Range.first, c.Range.second);
        if (c.ExpectedColumn < 0) {
            EXPECT_EQ(cell, nullptr) << label;
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[GridField] No spawn cell in row 2")) << label;
            EXPECT_EQ(Engine::Random::ScriptedLeft(), 1u) << "no draw without a candidate";
        } else {
            ASSERT_NE(cell, nullptr) << label;
            EXPECT_EQ(cell->X(), c.ExpectedColumn) << label;
            EXPECT_EQ(cell->Y(), 2) << label;
            EXPECT_EQ(Engine::Random::ScriptedLeft(), 0u) << "exactly one draw";
        }
    }
    Engine::Random::ClearScript();
    Engine::Random::ScriptUnits({0.0});
    // Distance 0 in row 2 is cell (1, 2), where the enemy stands: the pick looks at position only,
    // and a caller has to check for an occupant itself.
    EXPECT_FALSE(world.Field().GetRandomSpawnCell(2, {0, 0})->IsEmpty());
    // The script is static state, so it is cleared to keep it from reaching the tests that run
    // after this one.
    Engine::Random::ClearScript();
}

// Occupancy: the cell and its unit point at each other; a reservation does not tell the unit.
class OccupancyTest : public ::testing::Test {
protected:
    BoardWorld World;
};

TEST_F(OccupancyTest, PlacingAndClearingKeepCellAndUnitInStep) {
    Tower& tower = World.PutTower(0, 1, 2);
    GridCell& cell = World.Cell(0, 1);
    EXPECT_EQ(cell.Occupant(), &tower);
    EXPECT_EQ(tower.Cell(), &cell);
    Tower* found = nullptr;
    EXPECT_TRUE(cell.HasTower(found));
    EXPECT_EQ(found, &tower);

    cell.ClearOccupant();
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(tower.Cell(), nullptr);
    glm::ivec2 index;
    // The index is written even though the call returns false. A caller that ignores the result
    // would take the old position for a current one.
    EXPECT_FALSE(tower.TryGetIndex(index));
    EXPECT_EQ(index, glm::ivec2(0, 1)) << "the last placed position is remembered";

    Enemy& enemy = World.PutEnemy(4, 2, 5);
    // HasTower also resets its out parameter: found still held the tower from above and must
    // become null when the occupant is an enemy.
    EXPECT_FALSE(World.Cell(4, 2).HasTower(found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(enemy.TryGetIndex(index));
    EXPECT_EQ(index, glm::ivec2(4, 2));
}

TEST_F(OccupancyTest, PlacingOverAReservationLeavesTheReservingUnitWhereItStands) {
    Enemy& walker = World.PutEnemy(5, 0, 3);
    GridCell& ahead = World.Cell(4, 0);
    // From here the walker occupies two cells by their own account, (5, 0) and (4, 0), while its
    // own Cell() names only the first.
    ahead.PreserveCell(walker);
    EXPECT_EQ(ahead.Occupant(), &walker);
    EXPECT_EQ(walker.Cell(), &World.Cell(5, 0)) << "a reservation does not move the unit";

    // Placing must not clear the previous occupant's cell blindly. The walker is only reserved
    // here, and clearing its link would detach it from (5, 0), where it really stands.
    Enemy& other = World.PutEnemy(4, 0, 9);
    EXPECT_EQ(ahead.Occupant(), &other);
    EXPECT_EQ(walker.Cell(), &World.Cell(5, 0)) << "replacing a reservation does not touch the reserving unit";
    EXPECT_EQ(World.Cell(5, 0).Occupant(), &walker);
}

TEST_F(OccupancyTest, PreserveOnAnOccupiedCellChangesNothing) {
    Tower& tower = World.PutTower(1, 3, 8);
    Enemy& enemy = World.PutEnemy(3, 3, 2);
    // A reservation only takes an empty cell. Overwriting the tower would leave it pointing at a
    // cell that no longer points back.
    World.Cell(1, 3).PreserveCell(enemy);
    EXPECT_EQ(World.Cell(1, 3).Occupant(), &tower);
    EXPECT_EQ(tower.Cell(), &World.Cell(1, 3));
}

TEST_F(OccupancyTest, ADestroyedUnitLeavesItsCellEmptyWithoutBeingCleared) {
    Tower& tower = World.PutTower(0, 0, 1);
    // Destroys the node directly, without ClearOccupant, so the cell has to notice by itself that
    // its occupant is gone. It is checked both before and after the frame step.
    Engine::Destroy(tower.Node());
    EXPECT_TRUE(World.Cell(0, 0).IsEmpty()) << "at once, before the frame ends";
    Tower* found = nullptr;
    EXPECT_FALSE(World.Cell(0, 0).HasTower(found));
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_TRUE(World.Cell(0, 0).IsEmpty());
    // A new unit takes the cell without the dead one being asked anything.
    Tower& next = World.PutTower(0, 0, 2);
    EXPECT_EQ(World.Cell(0, 0).Occupant(), &next);
}

}  // namespace
