// Draws the gameplay screen over a generated board in the middle of the first level and saves it
// (to TM_SCREENSHOT_DIR when set, else the test's temporary folder) so the look can be checked.
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/UI/UIRenderer.h"
#include "Engine/World/WorldSprites.h"
#include "Infrastructure/StateMachines/GameplayMachine/LevelWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

    auto renderer = Engine::MakeHeadlessRenderer(1080, 1920);
    ASSERT_NE(renderer, nullptr);
    renderer->Begin(Engine::Rgba::FromHex(0x1B2233));
    Engine::WorldRenderPass::Draw(*renderer);
    Engine::UIRenderer::Draw(*renderer, world.Runtime.ActiveScene());
    const char* dir = std::getenv("TM_SCREENSHOT_DIR");
    const std::filesystem::path path = std::filesystem::path(dir && *dir ? dir : ::testing::TempDir()) / "GameplayOverBoard.png";
    EXPECT_TRUE(renderer->SaveScreenshot(path));
    // The board is drawn: the centre of the screen is not the clear colour.
    EXPECT_NE(renderer->ReadPixel(540, 960), Engine::Rgba::FromHex(0x1B2233));
    if (!dir) std::filesystem::remove(path);
}

}  // namespace
}  // namespace LevelTests
