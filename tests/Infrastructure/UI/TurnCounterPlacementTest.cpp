// Where the freeze and double-fire counters stand over their units in the composed game: centred
// on the unit, within its cell, clear of every unit's number and never touching a neighbour's
// counter, for every tower tier and enemies up to four-digit powers, alone and in a crowd.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Camera/Camera.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"
#include "Infrastructure/UI/TurnsViews/LayoutTurnsView.h"
#include "Mechanics/GridObjects/DigitSpriteRenderer.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/GridObjectInitializationData.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/UnitEffects/EffectType.h"
#include "Support/Screenshot.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Infrastructure;
using Engine::RectF;
using FlowTests::GameWorld;

enum class Crowd { Alone, ThreeSideBySide, Block };

struct PlacementCase {
    int TowerPower;
    int EnemyPower;
    Crowd Neighbours;
};

// The cells units stand on: towers in the player's two columns, enemies two columns further up.
std::vector<glm::ivec2> TowerCells(Crowd crowd) {
    // Alone and ThreeSideBySide return a fixed list, while Block breaks out to the loops below,
    // which fill two columns by five rows, so 10 tower cells.
    switch (crowd) {
        case Crowd::Alone: return {{0, 2}};
        case Crowd::ThreeSideBySide: return {{0, 1}, {0, 2}, {0, 3}};
        case Crowd::Block: break;
    }
    std::vector<glm::ivec2> cells;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 5; ++y) cells.push_back({x, y});
    return cells;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at x
// 140 and one starting at 140 give false. Top is the smaller y, as in screen space.
bool Overlap(const RectF& a, const RectF& b) {
    return a.Left() < b.Right() && b.Left() < a.Right() && a.Top() < b.Bottom() && b.Top() < a.Bottom();
}
// The margin shrinks the outer box on each side and its edge still counts as inside: with outer 0
// to 100 and margin 2, an inner box may span 2 to 98.
bool Inside(const RectF& inner, const RectF& outer, float margin) {
    return inner.Left() >= outer.Left() + margin && inner.Right() <= outer.Right() - margin && inner.Top() >= outer.Top() + margin &&
           inner.Bottom() <= outer.Bottom() - margin;
}
// Coordinates are rounded to whole pixels for failure messages, so two boxes can print alike and
// still differ by a fraction.
std::string Describe(const RectF& r) { return fmt::format("({0:.0f},{1:.0f} {2:.0f}x{3:.0f})", r.X, r.Y, r.W, r.H); }

// Plays the real game up to the first level and fills chosen cells with units that carry an
// effect. The constructor returns early when the level does not start, leaving camera null and
// cells empty, so a test has to check started before it uses the rest.
class CounterBoard {
public:
    explicit CounterBoard(const PlacementCase& c) {
        started = world.StartFirstLevelFromMenu();
        if (!started) return;
        camera = world.Runtime.ActiveScene().FindComponent<Engine::Camera>();
        for (glm::ivec2 cell : TowerCells(c.Neighbours)) {
            Put<Mechanics::Tower>(cell, c.TowerPower, Mechanics::EffectType::DoubleFire);
            // Each tower gets an enemy three columns up in the same row: the tower at (0,2) faces
            // an enemy at (3,2). Alone therefore makes 2 units, ThreeSideBySide 6 and Block 20.
            Put<Mechanics::Enemy>({cell.x + 3, cell.y}, c.EnemyPower, Mechanics::EffectType::Freeze);
        }
        world.Runtime.StepSeconds(1.0, GameWorld::Dt);  // the effects' activations play, the counters show
    }

    // Builds the unit under the cell's node, initialises it, places it and only then hangs the
    // effect. The cell joins the list last, so cells holds one entry per unit that was really
    // placed, which the test compares with the number of counters.
    template <class TUnit>
    void Put(glm::ivec2 at, int power, Mechanics::EffectType effect) {
        Mechanics::GridCell& cell = world.Cell(at.x, at.y);
        if (!cell.IsEmpty()) {
            ADD_FAILURE() << "cell " << at.x << "," << at.y << " is taken";
            return;
        }
        Engine::Prefab prefab;
        TUnit* unit = nullptr;
        // The branch must be decided at compile time, because towers and enemies take different
        // initialization data and the branch not taken is not instantiated for the other type.
        if constexpr (std::is_same_v<TUnit, Mechanics::Tower>) {
            if (!world.Get<TowerPrefabProvider>().TryGetPrefab(power, prefab)) return;
            unit = world.Get<DIFactory>().Instantiate<TUnit>(*prefab, &cell.Node());
            unit->Init(Mechanics::GridObjectInitializationData(power));
        } else {
            if (!world.Get<EnemyPrefabProvider>().TryGetPrefab(Mechanics::EnemyType::Basic, prefab)) return;
            unit = world.Get<DIFactory>().Instantiate<TUnit>(*prefab, &cell.Node());
            unit->Init(Mechanics::EnemyInitializationData(power, Mechanics::EnemyType::Basic));
        }
        // The position is relative to the cell's node, so zero puts the unit on the cell's centre,
        // the point CellRect measures from.
        unit->Node().SetLocalPosition(glm::vec3(0.0f));
        cell.PlaceOccupant(*unit);
        unit->HangEffect(effect);
        cells.push_back(&cell);
    }

    // Projects the point and a second one a world unit along the camera's right, then takes their
    // distance in pixels. Stepping along the camera's own axis keeps the step parallel to the
    // screen, so the camera's tilt does not shorten it.
    float PixelsPerUnit(const glm::vec3& at) const {
        const glm::vec3 right = camera->Node().Rotation() * glm::vec3(1, 0, 0);
        const glm::vec3 a = camera->WorldToScreenPoint(at), b = camera->WorldToScreenPoint(at + right);
        return glm::length(glm::vec2(b - a));
    }
    RectF CellRect(Mechanics::GridCell& cell) const {
        const glm::vec3 centre = camera->WorldToScreenPoint(cell.Node().Position());
        // A cell is taken as one world unit wide: at 100 pixels per unit, a centre of (300,400)
        // gives a box from (250,350) to (350,450).
        const float half = PixelsPerUnit(cell.Node().Position()) * 0.5f;
        return RectF::FromMinMax({centre.x - half, centre.y - half}, {centre.x + half, centre.y + half});
    }
    // The screen box of the unit's shown digits.
    RectF NumberRect(Mechanics::GridCell& cell) const {
        // The bounds start inverted so that the first digit replaces both of them, and later
        // digits can only widen the box.
        glm::vec2 min(1e9f), max(-1e9f);
        for (auto* digit : cell.Node().GetComponentsInChildren<Mechanics::DigitSpriteRenderer>(false)) {
            if (!digit->Sprite) continue;
            const glm::vec3 at = digit->Node().Position();
            const float scale = digit->Node().LossyScale().y;
            const float ppu = PixelsPerUnit(at);
            // Half the digit's size in pixels: at scale 1 and 100 pixels per unit the half width
            // is 0.5 * 0.27 * 100 = 13.5. The vertical scale is used for both directions.
            const glm::vec2 half{0.5f * 0.27f * scale * ppu, 0.5f * digit->Height * scale * ppu};
            const glm::vec3 s = camera->WorldToScreenPoint(at);
            min = glm::min(min, glm::vec2(s) - half);
            max = glm::max(max, glm::vec2(s) + half);
        }
        return RectF::FromMinMax(min, max);
    }

    GameWorld world;
    bool started = false;
    // Points into the world's scene, as the entries of cells do, so neither may be used once the
    // world is gone.
    Engine::Camera* camera = nullptr;
    std::vector<Mechanics::GridCell*> cells;
};

class TurnCounterPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(TurnCounterPlacementTest, EachCounterIsCentredOnItsUnitAndOverlapsNoNumberNorAnotherCounter) {
    CounterBoard board(GetParam());
    ASSERT_TRUE(board.started);
    ASSERT_NE(board.camera, nullptr);
    auto counters = board.world.Runtime.ActiveScene().FindComponents<LayoutTurnsView>(false);
    ASSERT_EQ(counters.size(), board.cells.size()) << "one counter per unit";

    std::vector<RectF> counterRects;
    for (LayoutTurnsView* counter : counters) {
        const RectF rect = counter->Node().GetComponent<Engine::RectTransform>()->ScreenRect();
        Mechanics::GridCell* own = nullptr;
        // A counter is matched to its cell through the unit it follows, which sits somewhere below
        // that cell's node. A counter without a target leaves own null and stops the test at the
        // next assertion.
        for (Mechanics::GridCell* cell : board.cells)
            if (counter->FollowTarget() && counter->FollowTarget()->IsChildOf(cell->Node())) own = cell;
        ASSERT_NE(own, nullptr);
        const RectF cell = board.CellRect(*own);
        SCOPED_TRACE("counter " + Describe(rect) + " in cell " + Describe(cell));
        // Only the horizontal centre is compared, to within a pixel; vertically the counter just
        // has to stay in the cell.
        EXPECT_NEAR(rect.X + rect.W * 0.5f, cell.X + cell.W * 0.5f, 1.0f) << "centred across its unit";
        EXPECT_TRUE(Inside(rect, cell, 2.0f)) << "within its own cell";
        EXPECT_GE(rect.H, 16.0f) << "still readable";
        // The list includes the counter's own cell, so it may not cover its own unit's number
        // either.
        for (Mechanics::GridCell* other : board.cells)
            EXPECT_FALSE(Overlap(rect, board.NumberRect(*other))) << "over the number " << Describe(board.NumberRect(*other));
        counterRects.push_back(rect);
    }
    // Starting j after i compares each pair once; 20 counters make 190 pairs.
    for (std::size_t i = 0; i < counterRects.size(); ++i)
        for (std::size_t j = i + 1; j < counterRects.size(); ++j) {
            RectF grown = counterRects[i];
            // Moving the corner by 2 and adding 4 to the size grows the box by 2 pixels on each
            // side. A counter spanning 100 to 140 becomes 98 to 142, so a neighbour starting at
            // 141 fails and one starting at 142 passes.
            grown.X -= 2.0f, grown.Y -= 2.0f, grown.W += 4.0f, grown.H += 4.0f;
            EXPECT_FALSE(Overlap(grown, counterRects[j])) << Describe(counterRects[i]) << " touches " << Describe(counterRects[j]);
        }
}

std::vector<PlacementCase> AllCases() {
    std::vector<PlacementCase> cases;
    // Holds one enemy power per tower power, and the loop indexes it without a bounds check.
    // Doubling from 1 to 128 gives 8 steps, so another tower tier needs another entry here; 16 is
    // paired with 9999, for instance. Three crowds each make 24 cases.
    const int enemyPowers[] = {1, 7, 64, 512, 9999, 3, 250, 1024};
    int i = 0;
    for (int power = 1; power <= 128; power *= 2, ++i)
        for (Crowd crowd : {Crowd::Alone, Crowd::ThreeSideBySide, Crowd::Block}) cases.push_back({power, enemyPowers[i], crowd});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<PlacementCase>& info) {
    // Indexed by the enum's value, so the names must keep the order of Crowd. GoogleTest needs
    // distinct names of letters, digits and underscores, such as Tower16Enemy9999Block.
    static const char* const crowd[] = {"Alone", "ThreeSideBySide", "Block"};
    return fmt::format("Tower{0}Enemy{1}{2}", info.param.TowerPower, info.param.EnemyPower, crowd[static_cast<int>(info.param.Neighbours)]);
}

INSTANTIATE_TEST_SUITE_P(PowersAndNeighbours, TurnCounterPlacementTest, ::testing::ValuesIn(AllCases()), CaseName);

TEST(TurnCounterScreenshot, FreezeAndDoubleFireOnThreeNeighbouringTowersAndEnemies) {
    CounterBoard board({64, 512, Crowd::ThreeSideBySide});
    ASSERT_TRUE(board.started);
    // The first drawing gives the HUD its screen size; the counters follow their units again the
    // next frame.
    TestSupport::TakeScreenshot(board.world.Runtime.ActiveScene(), "TurnCountersOnNeighbours");
    board.world.Step();
    // This asks only that a picture came back; where the counters stand is checked by the
    // parameterised test above.
    EXPECT_NE(TestSupport::TakeScreenshot(board.world.Runtime.ActiveScene(), "TurnCountersOnNeighbours"), nullptr);
}

}  // namespace
