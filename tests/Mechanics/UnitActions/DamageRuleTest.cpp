/*
 * Checks how a tower's power is spent on the enemies of its row, from a table of boards written as
 * text. Each case is laid out on row 2 of a headless world, the tower attacks until its task ends,
 * and the row is read back in the same notation, so one string comparison covers survivors, their
 * powers and the gaps. Deaths, shots, the attack count and error lines are checked beside it.
 * Units need one frame before the attack, and dying ones must be gone before the row is read.
 */
#include "Engine/Core/Log.h"
#include "Mechanics/GridObjects/EnemyGateBlocker.h"
#include "Mechanics/UnitActions/ActionsWorld.h"
#include "Mechanics/UnitActions/Attacks/AttackActionHandler.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <sstream>

using namespace Mechanics;
using ActionTests::ActionsWorld;

namespace {

// One row of the board: the tower in column 0, enemies from column 1 on ("e3" a basic enemy of
// power 3, "g5" an untargetable gate blocker of power 5, "." an empty cell). Another row holds an
// enemy of power 3 that must never be touched.
struct DamageCase {
    const char* Name;
    int TowerPower;
    int AttackCount;  // as set for the next run; 0 and 1 both mean one attack
    const char* Row;
    const char* RowAfter;
    int Deaths;
    int Shots;  // attacks actually made
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.Name; }

// Power left after a kill passes on to the next target. In DoubleFireFinishesASurvivor 8 - 3 - 4
// leaves 1, which takes e9 down to 8; the second attack starts again from 8 and kills it, so three
// deaths and two shots. In UntargetableAbsorbsNothing g5 is passed over and 4 - 3 leaves 1 for e2.
const DamageCase DamageCases[] = {
    {"PowerPassesNearestFirst", 8, 1, ". e3 e4 e6 . . . .", ". . . e5 . . . .", 2, 1},
    {"LastPointIsNotSpent", 8, 1, ". . e3 e4 . . . .", ". . . . . . . .", 2, 1},
    {"StrongerEnemyAbsorbsEverything", 4, 1, ". . . e10 e2 . . .", ". . . e6 e2 . . .", 0, 1},
    {"ExactPowerKills", 4, 0, ". . e4 e1 . . . .", ". . . e1 . . . .", 1, 1},
    {"AnyColumnCounts", 8, 1, ". . . . . . e2 e3", ". . . . . . . .", 2, 1},
    {"UntargetableAbsorbsNothing", 4, 1, ". . g5 . e3 e2 . .", ". . g5 . . e1 . .", 1, 1},
    {"OnlyUntargetableMeansNoAttack", 8, 1, ". . g5 . . . . .", ". . g5 . . . . .", 0, 0},
    {"EmptyRowKeepsTheCount", 8, 2, ". . . . . . . .", ". . . . . . . .", 0, 0},
    {"DoubleFireRecomputesTargets", 4, 2, ". . e3 e6 . . . .", ". . . e1 . . . .", 1, 2},
    {"DoubleFireFinishesASurvivor", 8, 2, ". . e3 e4 . e9 . .", ". . . . . . . .", 3, 2},
    {"DoubleFireSecondShotFindsNothing", 8, 2, ". . e3 e4 . . . .", ". . . . . . . .", 2, 1},
    {"LaserSpendsAlongTheRow", 128, 1, ". e100 . e20 e50 . . .", ". . . . e42 . . .", 2, 1},
    {"LaserDoubleFire", 128, 2, ". e100 e20 e50 . . . .", ". . . . . . . .", 3, 2},
};

class DamageRule : public ::testing::TestWithParam<DamageCase> {};

// Any run of spaces separates two parts, so a row covers as many cells as it has tokens.
std::vector<std::string> Split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> parts;
    for (std::string part; in >> part;) parts.push_back(part);
    return parts;
}

TEST_P(DamageRule, TowerSpendsItsPowerAlongItsRow) {
    const DamageCase& c = GetParam();
    ActionsWorld world;
    BoardTests::DeathLog deaths;
    const int row = 2;
    const std::vector<std::string> cells = Split(c.Row);
    for (std::size_t x = 0; x < cells.size(); ++x) {
        const std::string& cell = cells[x];
        if (cell == ".") continue;
        const EnemyType type = cell[0] == 'g' ? EnemyType::GateBlocker : EnemyType::Basic;
        // Token 0 belongs to column 1, because column 0 is the tower's; "e10" gives power 10.
        world.PutEnemy(static_cast<int>(x) + 1, row, std::stoi(cell.substr(1)), type);
    }
    world.PutEnemy(3, row - 1, 3);  // a neighbour row is never hit
    Tower& tower = world.PutTower(0, row, c.TowerPower);
    world.Runtime.Step(ActionsWorld::Dt);  // gate blockers close on their first frame

    auto* handler = tower.Node().GetComponent<AttackActionHandler>();
    ASSERT_NE(handler, nullptr);
    handler->SetAttacksPerNextTurn(c.AttackCount);
    // Shots are counted by their sound below, so anything played during the setup has to go first.
    world.Sounds.Played.clear();
    Engine::LogCapture log;
    Engine::Task<> attack = tower.Attack();
    ASSERT_TRUE(world.Finish(attack)) << c.Name;
    world.Settle();

    std::string after;
    for (std::size_t x = 0; x < cells.size(); ++x) {
        GridObjectBase* unit = world.Cell(static_cast<int>(x) + 1, row).Occupant();
        if (!after.empty()) after += ' ';
        if (!unit)
            after += '.';
        else
            after += fmt::format("{0}{1}", dynamic_cast<EnemyGateBlocker*>(unit) ? "g" : "e", unit->Power());
    }
    EXPECT_EQ(after, c.RowAfter);
    EXPECT_EQ(deaths.Count(), c.Deaths);
    EXPECT_EQ(tower.Power(), c.TowerPower) << "attacking never lowers the tower's power";
    EXPECT_EQ(world.Cell(3, row - 1).Occupant()->Power(), 3);
    const auto shots = std::count(world.Sounds.Played.begin(), world.Sounds.Played.end(), handler->SoundOnShot);
    EXPECT_EQ(shots, c.Shots);
    // A run that makes fewer shots than allowed still ends at 0, as in
    // DoubleFireSecondShotFindsNothing (one of two); EmptyRowKeepsTheCount stays at 2.
    EXPECT_EQ(handler->AttacksPerNextTurn(), c.Shots > 0 ? 0 : c.AttackCount) << "a run consumes the count; no run leaves it";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// The case name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, DamageRule, ::testing::ValuesIn(DamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.Name); });

}  // namespace
