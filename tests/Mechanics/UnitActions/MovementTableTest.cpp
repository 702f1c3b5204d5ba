/*
 * Runs single movement steps of enemies on small boards drawn as text and compares the board
 * afterwards with the expected drawing. The table test parses a drawing, places its units, asks
 * the marked enemy's handler whether it can move, executes the step and renders the result in the
 * same notation. Random draws are scripted where the outcome depends on them, and the script is
 * shared by the whole process, so the fixtures clear it after each test. Separate tests cover what
 * one drawing cannot show: two moves racing for a cell, the moment a death is announced, and a
 * cell held during a throw.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Mechanics/UnitActions/ActionsWorld.h"
#include "Mechanics/UnitActions/IMovementHandler.h"
#include "Mechanics/UnitActions/Movement/PowerUpMovementHandler.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <sstream>

using namespace Mechanics;
using ActionTests::ActionsWorld;

namespace {

// Boards are written row by row (row 0 first, " | " between rows), column 0 first in a row:
// "." empty, "T4" a tower of power 4, an enemy as its kind's letter and power; "*" marks the
// enemy whose movement step is run.
const std::map<char, EnemyType> Kinds{
    {'B', EnemyType::Basic},      {'K', EnemyType::Tank},         {'M', EnemyType::Medium},       {'F', EnemyType::Fast},
    {'C', EnemyType::Crate1},     {'P', EnemyType::Crate2},       {'S', EnemyType::SpawnerCrate}, {'G', EnemyType::GateBlocker},
    {'H', EnemyType::Helicopter}, {'W', EnemyType::SpawnThrower},
};

// The defaults describe an enemy that can move, does move and kills nobody. CanMove and Moved are
// separate because a step may run and still report false: a crate that breaks at the player's side
// has CanMove true, Moved false and one death. A case with CanMove false must set Moved to false
// as well.
struct MoveCase {
    const char* Name;
    const char* Before;
    const char* After;
    bool Frozen = false;           // a freeze is pending for this phase
    std::vector<int> Random = {};  // integer draws, in order
    bool CanMove = true;
    bool Moved = true;  // what the step reports
    int Deaths = 0;
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.Name; }

// Read a case by its columns: in FastKillsATowerOnItsTarget F3 goes from column 2 to column 0,
// where T4 dies, while in FastSparesATowerOnTheWay the tower in column 1 is only passed over. A
// step in column 0 changes nothing on the board but still reports a move. For the thrower in
// column 4 the free cells count from the nearest: draw 0 lands in column 3, draw 1 in column 2.
const MoveCase MoveCases[] = {
    // Walkers: one column a step (fast ones two), killing a tower in the target cell.
    {"BasicKillsTheTowerInItsTargetCell", ". T4 *B2 . . .", ". B2 . . . .", false, {}, true, true, 1},
    {"BasicWalksTowardsThePlayer", ". . . . *B2 .", ". . . B2 . ."},
    {"BasicWaitsBehindAnEnemy", ". . . B1 *B2 .", ". . . B1 B2 .", false, {}, false, false},
    {"BasicInColumnZeroStepsInPlace", "*B2 . . . . .", "B2 . . . . ."},
    {"FrozenBasicSkipsItsStep", ". . . . *B2 .", ". . . . B2 .", true, {}, false, false},
    {"TankWalksOneAndKillsAnyTower", ". T64 *K2 . . .", ". K2 . . . .", false, {}, true, true, 1},
    {"MediumWalksOne", ". . . *M3 . .", ". . M3 . . ."},
    {"GateBlockerWalksOne", ". . . . . *G3", ". . . . G3 ."},
    {"FastSparesATowerOnTheWay", ". T4 *F3 . . .", "F3 T4 . . . ."},
    {"FastKillsATowerOnItsTarget", "T4 . *F3 . . .", "F3 . . . . .", false, {}, true, true, 1},
    {"FastWaitsBehindAnEnemyOnTheWay", ". . . B1 *F3 .", ". . . B1 F3 .", false, {}, false, false},
    {"FastStopsAtColumnZero", ". *F3 . . . .", "F3 . . . . ."},
    // Crates break themselves at the player's columns and never hurt a tower.
    {"CrateBreaksAtThePlayersSide", ". . *C3 . . .", ". . . . . .", false, {}, true, false, 1},
    {"CrateSparesTheTowerItReaches", ". T2 *C3 . . .", ". T2 . . . .", false, {}, true, false, 1},
    {"CrateWalksOutsideThePlayersSide", ". . . . *C3 .", ". . . C3 . ."},
    {"CrateWaitsBehindAnEnemy", ". . . B1 *C3 .", ". . . B1 C3 .", false, {}, false, false},
    {"FrozenCrateSkipsItsStep", ". . *C3 . . .", ". . C3 . . .", true, {}, false, false},
    {"PowerUpCrateBreaksAtThePlayersSide", ". . *P3 . . .", ". . . . . .", false, {}, true, false, 1},
    // Breaking itself it still leaves its Basic enemies, in its last cell and the one before.
    {"SpawnerCrateBreaksAtThePlayersSide", ". . *S3 . . .", ". B2 B2 . . .", false, {}, true, false, 1},
    // The helicopter: forward diagonals first, else a random cell straight ahead or sideways.
    {"HelicopterTakesTheUpperForwardDiagonal", ". . . . . . | . . . . . . | . . . . *H5 . | . . . . . . | . . . . . .",
     ". . . . . . | . . . H5 . . | . . . . . . | . . . . . . | . . . . . ."},
    {"HelicopterTakesTheLowerDiagonalWhenTheUpperIsHeld", ". . . . . . | . . . B1 . . | . . . . *H5 . | . . . . . . | . . . . . .",
     ". . . . . . | . . . B1 . . | . . . . . . | . . . H5 . . | . . . . . ."},
    {"HelicopterDrawsAmongTheRestWhenBothDiagonalsAreHeld",
     ". . . . . . | . . . B1 . . | . . . . *H5 . | . . . B1 . . | . . . . . .",
     ". . . . . . | . . . B1 . . | . . . . . . | . . . B1 H5 . | . . . . . .",
     false,
     {2, 2, 2}},
    {"HelicopterDrawsStraightAhead",
     ". . . . . . | . . . B1 . . | . . . . *H5 . | . . . B1 . . | . . . . . .",
     ". . . . . . | . . . B1 . . | . . . H5 . . | . . . B1 . . | . . . . . .",
     false,
     {0, 1, 0}},
    {"HelicopterKillsATowerWhereItLands",
     ". . . . . . | . T8 . . . . | . . *H5 . . . | . . . . . . | . . . . . .",
     ". . . . . . | . H5 . . . . | . . . . . . | . . . . . . | . . . . . .",
     false,
     {},
     true,
     true,
     1},
    {"HelicopterOnTheEdgeRow", ". . . . *H5 . | . . . . . .", ". . . . . . | . . . H5 . ."},
    {"HelicopterBoxedInStays",
     ". . . . . . | . . . B1 B1 . | . . . B1 *H5 . | . . . B1 B1 . | . . . . . .",
     ". . . . . . | . . . B1 B1 . | . . . B1 H5 . | . . . B1 B1 . | . . . . . .",
     false,
     {},
     false,
     false},
    {"FrozenHelicopterSkipsItsStep", ". . . . *H5 . | . . . . . .", ". . . . H5 . | . . . . . .", true, {}, false, false},
    // The spawn thrower stays and throws a Basic enemy (power 2 in this level) up to two columns ahead.
    {"ThrowerThrowsIntoARandomFreeCellAhead", ". . . . *W3 .", ". . B2 . W3 .", false, {1}},
    {"ThrowerThrowsIntoTheOnlyFreeCell", ". . . B1 *W3 .", ". . B2 B1 W3 .", false, {0}},
    {"ThrowerNeverThrowsOntoThePlayersColumns", ". . *W3 . . .", ". . W3 . . .", false, {}, false, false},
    {"ThrowerWithNoFreeCellAheadWaits", ". . B1 B1 *W3 .", ". . B1 B1 W3 .", false, {}, false, false},
    {"FrozenThrowerStillThrows", ". . . . *W3 .", ". . . B2 W3 .", true, {0}},
};

// The first row is opened before any token is read, and each "|" opens another, so ". B1 | . ."
// gives two rows of two tokens. The "*" stays on its token for the caller to strip.
std::vector<std::vector<std::string>> ParseBoard(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    rows.emplace_back();
    for (std::string token; in >> token;) {
        if (token == "|")
            rows.emplace_back();
        else
            rows.back().push_back(token);
    }
    return rows;
}

// Writes the notation of the After strings, without the "*", so a plain string comparison is
// enough. The letters come from Kinds turned around; an enemy kind that is not listed there makes
// at() throw instead of being drawn wrongly.
std::string Render(ActionsWorld& world) {
    std::map<EnemyType, char> letters;
    for (const auto& [letter, type] : Kinds) letters[type] = letter;
    std::string text;
    for (int y = 0; y < world.Field().Rows(); ++y) {
        if (y > 0) text += " | ";
        for (int x = 0; x < world.Field().Columns(); ++x) {
            if (x > 0) text += ' ';
            GridCell& cell = world.Cell(x, y);
            // A reserved cell already names its coming occupant, while that unit's own Cell() is
            // still another one; comparing the two tells them apart.
            GridObjectBase* unit = cell.Occupant();
            if (!unit)
                text += '.';
            else if (unit->Cell() != &cell)
                text += 'r';  // reserved, not stood in
            else if (auto* enemy = dynamic_cast<Enemy*>(unit))
                text += letters.at(enemy->Type()) + std::to_string(enemy->Power());
            else
                text += fmt::format("T{0}", unit->Power());
        }
    }
    return text;
}

class MovementTable : public ::testing::TestWithParam<MoveCase> {
protected:
    // The script is static state: draws left over from a failed case would otherwise be handed to
    // the next one.
    void TearDown() override { Engine::Random::ClearScript(); }
};

TEST_P(MovementTable, OneStepOfTheMarkedEnemy) {
    const MoveCase& c = GetParam();
    const auto rows = ParseBoard(c.Before);
    // The width is taken from the first row alone, so every row of a drawing must have as many
    // tokens as the first.
    ActionsWorld world({static_cast<int>(rows.front().size()), static_cast<int>(rows.size())});
    // Thrown enemies take their power from this rule, hence the B2 in the thrower cases.
    world.TrackLevelWithBasicRule(2, 0.0f);
    BoardTests::DeathLog deaths;

    Enemy* mover = nullptr;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            std::string token = rows[y][x];
            if (token == ".") continue;
            const bool marked = token[0] == '*';
            if (marked) token = token.substr(1);
            const int power = std::stoi(token.substr(1));
            if (token[0] == 'T') {
                world.PutTower(static_cast<int>(x), static_cast<int>(y), power);
                continue;
            }
            Enemy& enemy = world.PutEnemy(static_cast<int>(x), static_cast<int>(y), power, Kinds.at(token[0]));
            if (marked) mover = &enemy;
        }
    }
    ASSERT_NE(mover, nullptr) << "no enemy marked in " << c.Name;
    // Newly placed units get their first frame before the step; gate blockers, for one, close in
    // it.
    world.Runtime.Step(ActionsWorld::Dt);

    auto* handler = mover->Node().GetComponent<IMovementHandler>();
    ASSERT_NE(handler, nullptr);
    if (c.Frozen) handler->FreezeForNextTurn();
    for (int draw : c.Random) Engine::Random::ScriptInts({draw});

    Engine::LogCapture log;
    // Asked once and kept, because the check itself can use up a pending freeze: for a frozen
    // walker it returns false, Execute is not run, and the second check at the end already passes.
    // An extra call here would change what the case tests.
    const bool canMove = handler->CanMove();
    EXPECT_EQ(canMove, c.CanMove);
    // A unit that cannot move gets a finished task holding false, so both kinds of case go through
    // the same checks.
    Engine::Task<bool> step = canMove ? handler->Execute() : Engine::Task<bool>::FromResult(false);
    ASSERT_TRUE(world.Finish(step));
    EXPECT_EQ(step.Result(), c.Moved);
    world.Settle();

    EXPECT_EQ(Render(world), c.After);
    EXPECT_EQ(deaths.Count(), c.Deaths);
    // A step that draws fewer numbers than scripted leaves some behind and fails here, even if the
    // board happens to match.
    EXPECT_EQ(Engine::Random::ScriptedLeft(), 0u) << "every scripted draw was used";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    // A freeze costs exactly one step: the next check is free again.
    if (c.Frozen) {
        EXPECT_TRUE(handler->CanMove());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MovementTable, ::testing::ValuesIn(MoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.Name); });

}  // namespace

namespace {

// Two helicopters aim at the same tower's cell: the first waits for the tower to die, the second
// flies into the freed cell meanwhile. The first re-checks its cell and stays; nobody is
// overwritten.
TEST(HelicopterMoveIn, ACellTakenWhileItsTowerDiedIsNotOverwritten) {
    // The tower in (1, 1) lies on a forward diagonal of both helicopters, one coming from row 2
    // and one from row 0. Different powers, 5 and 6, show in the rendered board which of them got
    // the cell.
    ActionsWorld world({5, 3});
    BoardTests::DeathLog deaths;
    world.PutTower(1, 1, 8);
    Enemy& first = world.PutEnemy(2, 2, 5, EnemyType::Helicopter);   // lower row: (1, 1) is its upper diagonal
    Enemy& second = world.PutEnemy(2, 0, 6, EnemyType::Helicopter);  // (1, 1) is its lower diagonal
    world.Runtime.Step(ActionsWorld::Dt);

    Engine::LogCapture log;
    Engine::Task<> firstMove = first.Move();
    // Both moves are started before any frame is stepped. Finishing the first before starting the
    // second would leave nobody to compete for the cell.
    Engine::Task<> secondMove = second.Move();
    ASSERT_TRUE(world.Finish(firstMove));
    ASSERT_TRUE(world.Finish(secondMove));
    world.Settle();

    EXPECT_EQ(Render(world), ". . . . . | . H6 . . . | . . H5 . .");
    // The one death is the tower's; a helicopter lost to the other would make it two.
    EXPECT_EQ(deaths.Count(), 1);
    EXPECT_EQ(first.Cell(), &world.Cell(2, 2)) << "it keeps its own cell";
    EXPECT_EQ(second.Cell(), &world.Cell(1, 1));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// Stands in for the power-up observer: what matters is whether it still exists when its crate's
// death is announced.
class StandInObserver : public Engine::Component {};

// Both ways of dying announce one death, but the observer may be present only when the crate was
// killed. Each case gets a world of its own, so nothing carries over from the other.
TEST(PowerUpCrate, OnlyAKillFindsItsObserverStillThere) {
    struct Case {
        const char* Name;
        bool BreaksAtEdge;
        bool ObserverAtDeath;
    };
    for (const Case c : {Case{"breaks at the player's side", true, false}, Case{"killed", false, true}}) {
        ActionsWorld world({6, 1});
        // From column 2 the next step reaches the player's columns and the crate breaks itself; in
        // column 4 it is well outside them and dies by damage instead.
        Enemy& crate = world.PutEnemy(c.BreaksAtEdge ? 2 : 4, 0, 3, EnemyType::Crate2);
        auto& observer = crate.Node().AddComponent<StandInObserver>();
        auto* handler = crate.Node().GetComponent<PowerUpMovementHandler>();
        ASSERT_NE(handler, nullptr);
        handler->PowerUpObserver = observer;
        // The Ref turns false once the component is destroyed, which lets the test ask about the
        // observer without touching a dead object.
        const Engine::Ref<StandInObserver> observed(observer);
        BoardTests::DeathLog deaths;
        bool observerAtDeath = false;
        // The answer is taken while the death is being announced, since the observer sits on the
        // crate's own node and its state later says nothing about that moment.
        deaths.Also = [&](GridObjectBase&) { observerAtDeath = static_cast<bool>(observed); };

        if (c.BreaksAtEdge) {
            Engine::Task<> move = crate.Move();
            ASSERT_TRUE(world.Finish(move)) << c.Name;
        } else {
            // Damage equal to the power, 3 of 3, is enough to kill.
            Engine::Task<int> kill = crate.TakeDamage(3);
            ASSERT_TRUE(world.Finish(kill)) << c.Name;
        }
        EXPECT_EQ(deaths.Count(), 1) << c.Name;
        EXPECT_EQ(observerAtDeath, c.ObserverAtDeath) << c.Name;
    }
}

}  // namespace

namespace {

class SpawnThrow : public ::testing::Test {
protected:
    SpawnThrow() : World({7, 1}) {}
    void TearDown() override { Engine::Random::ClearScript(); }
    ActionsWorld World;
};

TEST_F(SpawnThrow, TheTargetCellIsHeldWhileTheThrowFlies) {
    World.TrackLevelWithBasicRule(3, 0.0f);
    Enemy& thrower = World.PutEnemy(5, 0, 4, EnemyType::SpawnThrower);
    Enemy& walker = World.PutEnemy(4, 0, 1);
    World.Runtime.Step(ActionsWorld::Dt);  // column 4 is the walker's: column 3 is the only free one
    auto* handler = thrower.Node().GetComponent<IMovementHandler>();
    ASSERT_TRUE(handler->CanMove());
    // No frame is stepped between this call and the next check, so the reservation has to be made
    // at once, before the thrown enemy lands.
    Engine::Task<bool> throwing = handler->Execute();
    EXPECT_EQ(Render(World), ". . . r B1 W4 .");
    // The walker in column 4 would step into column 3, which nobody stands in yet.
    EXPECT_FALSE(walker.Node().GetComponent<IMovementHandler>()->CanMove()) << "the reserved cell blocks the way";
    ASSERT_TRUE(World.Finish(throwing));
    EXPECT_TRUE(throwing.Result());
    EXPECT_EQ(Render(World), ". . . B3 B1 W4 .");
}

TEST_F(SpawnThrow, WithoutABasicRuleNothingIsThrownAndTheCellIsFreed) {
    World.PutEnemy(5, 0, 4, EnemyType::SpawnThrower);
    World.Runtime.Step(ActionsWorld::Dt);
    auto* handler = World.Cell(5, 0).Occupant()->Node().GetComponent<IMovementHandler>();
    Engine::LogCapture log;
    // Columns 4 and 3 are both free here, so the draw is fixed to keep the run repeatable.
    Engine::Random::ScriptInts({0});
    Engine::Task<bool> throwing = handler->Execute();
    ASSERT_TRUE(World.Finish(throwing));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No spawn rule of type Basic"));
    // An "r" in this drawing would mean the cell picked for the throw was still reserved and would
    // go on blocking others.
    EXPECT_EQ(Render(World), ". . . . . W4 .");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
