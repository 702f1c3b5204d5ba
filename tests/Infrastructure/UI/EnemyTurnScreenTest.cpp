// The enemy-turn screen is a plain screen: placed in a scene it registers itself and shows and
// hides like any other, though nothing in the game opens it.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/UI/Screens/EnemyTurnScreen.h"

#include <gtest/gtest.h>

using namespace Infrastructure;

namespace {

TEST(EnemyTurnScreenTest, RegistersShowsAndHidesLikeAnyScreen) {
    FlowTests::GameWorld world;
    ASSERT_TRUE(world.StartToMain());
    auto& screen = world.Runtime.ActiveScene().CreateNode("EnemyTurnScreen").AddComponent<EnemyTurnScreen>();
    world.Container().Inject(screen);
    auto& screens = world.Get<IScreenService>();
    EXPECT_EQ(screens.GetScreen<EnemyTurnScreen>(), &screen);
    EXPECT_TRUE(screen.Node().ActiveSelf()) << "getting a screen never hides it";
    screen.Deactivate();
    int shown = 0, hidden = 0;
    screen.OnShow.Add([&] { ++shown; });
    screen.OnHide.Add([&] { ++hidden; });
    (void)screen.Show();
    EXPECT_TRUE(screen.Node().ActiveSelf());
    screen.Hide();
    EXPECT_FALSE(screen.Node().ActiveSelf());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

}  // namespace
