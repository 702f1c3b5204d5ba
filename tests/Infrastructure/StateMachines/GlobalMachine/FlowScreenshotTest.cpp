// Draws the level start and end screens as the game shows them, over a level in play, and saves
// them (to TM_SCREENSHOT_DIR when set, else the test's temporary folder) so the look can be checked.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Collectors/ReviveCollector.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/DefeatState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/WinState.h"
#include "Infrastructure/UI/UIButton.h"

#include "Support/Screenshot.h"

#include <gtest/gtest.h>

namespace {

using namespace Infrastructure;
using FlowTests::GameWorld;

class FlowScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(World.StartFirstLevelFromMenu());
        World.Get<ReviveCollector>().Set(1);
        World.Tap(0, 2);
        ASSERT_TRUE(World.WaitForPlayerOrEnd());
        World.Tap(1, 1);
        ASSERT_TRUE(World.WaitForPlayerOrEnd());
    }

    // Saves the frame, which shows more than the clear colour.
    void Shoot(const std::string& name) {
        World.Step(30);  // pop-ins and fades settle
        auto renderer = TestSupport::TakeScreenshot(World.Runtime.ActiveScene(), name);
        ASSERT_NE(renderer, nullptr);
        // The panel is drawn in the middle of the screen.
        EXPECT_NE(renderer->ReadPixel(540, 960), TestSupport::ScreenshotClear);
    }

    GameWorld World;
};

TEST(FlowStartScreenshotTest, TheLevelPopupOverTheHudAtALevelsStart) {
    GameWorld world;
    ASSERT_TRUE(world.StartToMain());
    world.Get<HeartsCollector>().Set(HeartsCollector::MaxHearts);
    world.PressPlay();
    ASSERT_TRUE(world.StepUntilState("GameplayState"));
    world.Step(20);
    EXPECT_NE(TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "LevelStart"), nullptr);
}

TEST_F(FlowScreenshotTest, TheEndScreensAndTheDifficultyPopup) {
    World.Global().Enter("PauseState");
    ASSERT_EQ(World.Current(), "PauseState");
    Shoot("PausePopup");
    World.Global().Enter("GameplayState", false);
    World.Step(30);

    World.Global().GetState<GameplayState>()->EnterToLose();
    ASSERT_EQ(World.Current(), "DefeatState");
    Shoot("DefeatScreen");

    World.Press(World.Global().GetState<DefeatState>()->Screen()->GiveUpButton.Get());
    ASSERT_EQ(World.Current(), "LoseState");
    Shoot("LoseScreen");

    World.Global().Enter("WinState");
    ASSERT_EQ(World.Current(), "WinState");
    Shoot("WinScreen");

    World.Global().Enter("EndlessLevelSettingsState");
    Shoot("LevelChooseEndlessPopup");
}

}  // namespace
