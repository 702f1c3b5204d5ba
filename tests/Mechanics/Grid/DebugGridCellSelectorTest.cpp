/*
 * Exercises the debug selector through scripted key presses on a cell of a full board. R shows the
 * next of three elements and wraps around, E hides them all without resetting the index, and
 * neither a shown element nor an index change may result on a cell that is not buildable.
 */
#include "Mechanics/BoardTestWorld.h"
#include "Mechanics/Grid/DebugGridCellSelector.h"

#include <SDL2/SDL_keycode.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Mechanics;
using BoardTests::BoardWorld;

namespace {

// Builds a selector with three elements under the cell in column x of row 0; the column decides
// whether that cell is buildable.
struct SelectorFixture {
    explicit SelectorFixture(int x) {
        auto& node = World.Cell(x, 0).Node().CreateChild("Debug");
        node.SetActive(false);  // set up like a template, woken once filled in
        for (int i = 0; i < 3; ++i) Elements.push_back(Engine::Ref<Engine::SceneNode>(node.CreateChild(fmt::format("E{0}", i))));
        Selector = &node.AddComponent<DebugGridCellSelector>();
        Selector->Elements = Elements;
        Selector->Cell = Engine::Ref<GridCell>(World.Cell(x, 0));
        node.SetActive(true);
    }
    // Which elements are shown, as "0 1 0".
    std::string Shown() const {
        std::string s;
        for (auto& e : Elements) s += e->ActiveSelf() ? "1" : "0";
        return s;
    }
    void Press(Engine::KeyCode key) {
        World.Touches.KeyDown(key).KeyUp(key);
        // Frames are stepped here so that the key has been handled before Shown is read.
        World.Runtime.StepFrames(2, BoardWorld::Dt);
    }
    BoardWorld World;
    std::vector<Engine::Ref<Engine::SceneNode>> Elements;
    DebugGridCellSelector* Selector = nullptr;
};

TEST(DebugGridCellSelectorTest, RCyclesThroughTheElementsAndEHidesThem) {
    SelectorFixture f(1);
    EXPECT_EQ(f.Shown(), "000") << "all hidden when created";
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        f.Press(SDLK_r);
        seen.push_back(f.Shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"100", "010", "001", "100"}));
    f.Press(SDLK_e);
    EXPECT_EQ(f.Shown(), "000");
    f.Press(SDLK_r);
    // The fourth press left index 0, so this one shows index 1.
    EXPECT_EQ(f.Shown(), "010") << "the index carries on after hiding";
}

TEST(DebugGridCellSelectorTest, DoesNothingOnACellThatIsNotBuildable) {
    // The default board is buildable only in columns 0 and 1, so column 4 is refused.
    SelectorFixture f(4);
    f.Press(SDLK_r);
    EXPECT_EQ(f.Shown(), "000");
    EXPECT_EQ(f.Selector->CurrentIndex(), -1);
}

}  // namespace
