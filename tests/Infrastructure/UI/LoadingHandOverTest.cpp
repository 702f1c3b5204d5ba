// The start hands over to the menu as one: the loading screen never stands still (its glint
// sweeps the bar every frame, also while the bar pauses and once it is full), and over its last
// half second it fades out over the main menu instead of cutting away.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/InitialLoadingState.h"
#include "Infrastructure/UI/Screens/LoadingGlint.h"
#include "Infrastructure/UI/Screens/LoadingScreen.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Infrastructure;
using FlowTests::GameWorld;

TEST(LoadingHandOverTest, TheLoadingScreenKeepsMovingAndFadesOutOverTheMenu) {
    GameWorld world;
    world.Runtime.Scenes().Load("Main");
    ASSERT_TRUE(world.StepUntilState("InitialLoadingState", 60));
    world.Step(2);
    LoadingScreen* screen = world.Global().GetState<InitialLoadingState>()->Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Group, nullptr);
    auto* glint = screen->Node().GetComponentInChildren<LoadingGlint>(false);
    ASSERT_NE(glint, nullptr);

    // Every frame until the menu is in, the glint has moved.
    float phase = glint->Phase();
    int frames = 0;
    while (world.Current() != "MainState" && frames++ < 600) {
        world.Step();
        EXPECT_NE(glint->Phase(), phase) << "frame " << frames;
        phase = glint->Phase();
    }
    ASSERT_EQ(world.Current(), "MainState");

    // The hand-over: three frames over its half second, the menu showing through more and more.
    float alpha = 1.01f;
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(screen->Node().ActiveInHierarchy()) << "shot " << shot;
        EXPECT_LT(screen->Group->Alpha, alpha);
        alpha = screen->Group->Alpha;
        TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "LoadingHandOver" + std::to_string(shot));
        world.Runtime.StepSeconds(InitialLoadingState::HandOverSeconds / 3.0, GameWorld::Dt);
    }
    EXPECT_LT(alpha, 0.45f);
    world.Runtime.StepSeconds(0.1, GameWorld::Dt);
    EXPECT_FALSE(screen->Node().ActiveInHierarchy()) << "gone once faded";
    EXPECT_FLOAT_EQ(screen->Group->Alpha, 1.0f) << "ready to show whole again";
}

}  // namespace
