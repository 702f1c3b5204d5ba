// Draws the level start and end screens as the game shows them, over a level in play, and saves
// them (to TM_SCREENSHOT_DIR when set, else the test's temporary folder) so the look can be checked.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/UI/UIRenderer.h"
#include "Engine/World/WorldSprites.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Collectors/ReviveCollector.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/DefeatState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/WinState.h"
#include "Infrastructure/UI/UIButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace Infrastructure;
using FlowTests::GameWorld;

class FlowScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(World.StartToMain());
        World.Get<HeartsCollector>().Set(HeartsCollector::MaxHearts);
        World.Get<ReviveCollector>().Set(1);
        World.PressPlay();
        ASSERT_TRUE(World.StepUntilState("GameplayState"));
        ASSERT_TRUE(World.WaitForPlayerOrEnd());
        World.Tap(0, 2);
        ASSERT_TRUE(World.WaitForPlayerOrEnd());
        World.Tap(1, 1);
        ASSERT_TRUE(World.WaitForPlayerOrEnd());
    }

    // Saves the frame; true when it was written and shows more than the clear colour.
    void Shoot(const std::string& name) {
        World.Step(30);  // pop-ins and fades settle
        auto renderer = Engine::MakeHeadlessRenderer(1080, 1920);
        ASSERT_NE(renderer, nullptr);
        renderer->Begin(Engine::Rgba::FromHex(0x1B2233));
        Engine::WorldRenderPass::Draw(*renderer);
        Engine::UIRenderer::Draw(*renderer, World.Runtime.ActiveScene());
        const char* dir = std::getenv("TM_SCREENSHOT_DIR");
        const std::filesystem::path path = std::filesystem::path(dir && *dir ? dir : ::testing::TempDir()) / (name + ".png");
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        // The panel is drawn in the middle of the screen.
        EXPECT_NE(renderer->ReadPixel(540, 960), Engine::Rgba::FromHex(0x1B2233));
        if (!dir) std::filesystem::remove(path);
    }

    GameWorld World;
};

TEST_F(FlowScreenshotTest, TheEndScreensAndTheDifficultyPopup) {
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
