// Draws the gameplay screen over a generated board in the middle of the first level and saves it
// (to TM_SCREENSHOT_DIR when set, else the test's temporary folder) so the look can be checked.
#include "Infrastructure/StateMachines/GameplayMachine/LevelWorld.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

namespace LevelTests {
namespace {

TEST(GameplayScreenshotTest, TheGameplayScreenOverABoardInPlay) {
    LevelWorld world;
    world.StartLevel(FirstLevel());
    ASSERT_TRUE(world.WaitForPlayerPhase());
    world.Tap(0, 2);  // a tower
    ASSERT_TRUE(world.WaitForPlayerPhase());
    world.Tap(1, 1);
    ASSERT_TRUE(world.WaitForPlayerPhase());
    world.Step(30);

    auto renderer = TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "GameplayOverBoard");
    ASSERT_NE(renderer, nullptr);
    // The board is drawn: the centre of the screen is not the clear colour.
    EXPECT_NE(renderer->ReadPixel(540, 960), TestSupport::ScreenshotClear);
}

}  // namespace
}  // namespace LevelTests
