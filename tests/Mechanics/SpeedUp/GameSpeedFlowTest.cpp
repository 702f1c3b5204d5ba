// The speed switch on the shipped gameplay screen, over a level in play.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Runtime/Time.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/StateMachines/GameplayMachine/EnemyTurnState.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Infrastructure/UI/UIButton.h"
#include "Mechanics/SpeedUp/GameSpeedView.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

namespace {

using FlowTests::GameWorld;

// Pressing plus stores a choice and changes the text at once, but the time scale follows only
// while the enemy phase runs.
TEST(GameSpeedFlowTest, ThePlusOnTheScreenSpeedsUpTheNextEnemyPhaseOnly) {
    GameWorld world;
    ASSERT_TRUE(world.StartFirstLevelFromMenu());
    auto* screen = world.Get<Infrastructure::IScreenService>().GetScreen<Infrastructure::GameplayScreen>();
    ASSERT_NE(screen, nullptr);
    Mechanics::GameSpeedView* view = screen->SpeedView.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->speedText->GetText(), "x1");

    world.Press(view->plusButton.Get());
    EXPECT_EQ(view->speedText->GetText(), "x2");
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "the player phase keeps normal time";

    // The tap is the player's move, which leads on to the enemy phase.
    world.Tap(0, 2);
    auto& phases = world.Get<Infrastructure::GameplayStateMachine>();
    // Asks for the current state on every call, so StepUntil sees the change of phase as it
    // happens.
    const auto enemyPhase = [&] { return dynamic_cast<Infrastructure::EnemyTurnState*>(phases.CurrentState()) != nullptr; };
    ASSERT_TRUE(world.StepUntil(enemyPhase, 600));
    EXPECT_EQ(Engine::Time::TimeScale(), 2.0f);
    ASSERT_TRUE(world.WaitForPlayerOrEnd());
    // The scale has to be normal again when the player's turn returns, with the choice of x2 never
    // taken back.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

#ifndef NDEBUG
TEST(GameSpeedFlowTest, TheDeveloperKeyPressedTwiceBringsBackTheScaleBeforeIt) {
    GameWorld world;
    ASSERT_TRUE(world.StartToMain());
    // A scale other than 1 shows that the second press restores the earlier value and does not
    // simply set normal time.
    Engine::Time::SetTimeScale(2.0f);
    const auto press = [&] {
        // Key events wait in a queue and are delivered over several frames, so the world is
        // stepped until none are left before the scale is read.
        world.Touches.KeyDown(SDLK_t).KeyUp(SDLK_t);
        while (world.Touches.PendingFrames() > 0) world.Step();
    };
    press();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    press();
    EXPECT_EQ(Engine::Time::TimeScale(), 2.0f);
    // The scale is static and would otherwise carry over into later tests.
    Engine::Time::SetTimeScale(1.0f);
}
#endif

}  // namespace
