// The platform's back key in the composed game: every popup closes as its close or resume button
// would, in a level the key opens the pause popup, and on the main menu it does nothing.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Core/Clock.h"
#include "Engine/Input/BackKey.h"
#include "Infrastructure/Boosters/BoosterConfig.h"
#include "Infrastructure/Boosters/BoosterType.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/InLevelPopupStates.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace Infrastructure;
using FlowTests::GameWorld;

struct BackCase {
    const char* Name;
    bool InLevel;                          // the level is played first
    // Left null when the starting screen is itself the one under test.
    std::function<void(GameWorld&)> Open;  // from the main menu or the level's player phase
    const char* Opened;                    // the state the player is in when pressing back
    const char* Reached;                   // where the key leads
    // Rows that leave this out test Escape, and the phone rows name their key as the last value.
    Engine::KeyCode Key = SDLK_ESCAPE;
};

// Suits states that are entered without a value. The two booster states need one, so their rows
// use the typed Enter.
void EnterByName(GameWorld& world, const char* name) { world.Global().Enter(std::string_view(name)); }

class BackKeyTest : public ::testing::TestWithParam<BackCase> {
protected:
    // Press and release fall in separate frames, so the game sees the key go down and come up as
    // it would from a player.
    void PressBack(Engine::KeyCode key) {
        World.Touches.KeyDown(key);
        World.Step();
        World.Touches.KeyUp(key);
        World.Step();
    }

    // The clock stands still unless moved, so nothing that depends on the date varies between
    // runs. It is declared before the override and the world, which makes the world start under
    // the fixed time and end before the clock does.
    Engine::ManualClock Clock{Engine::DateTime::FromCivil(2026, 3, 10, 12)};
    Engine::ScopedClockOverride ClockOverride{Clock};
    GameWorld World;
};

TEST_P(BackKeyTest, ThePopupClosesAsItsButtonWouldAndTheLevelPauses) {
    const BackCase& c = GetParam();
    // A failed start ends the test here, before a wrong screen can be mistaken for a wrong
    // reaction to the key.
    ASSERT_TRUE(c.InLevel ? World.StartFirstLevelFromMenu() : World.StartToMain());
    if (c.Open) c.Open(World);
    World.Step(10);  // the screen's show settles
    // Without this check a popup that failed to open would pass in the rows that expect MainState,
    // since the player would already be there.
    ASSERT_EQ(World.Current(), c.Opened);

    PressBack(c.Key);
    World.StepUntilState(c.Reached, 240);  // some ways out wait for an animation or an advertisement
    // The extra frames catch a state that is reached and then left again. They matter most for the
    // main menu rows, where the expected state holds before the key is pressed and the wait above
    // has nothing to wait for.
    World.Step(30);
    EXPECT_EQ(World.Current(), c.Reached);
}

// Does the same as EnterByName. The separate name marks the rows that open their popup over a
// running level.
void OpenInLevel(GameWorld& world, const char* name) { EnterByName(world, name); }

INSTANTIATE_TEST_SUITE_P(
    EachScreen, BackKeyTest,
    ::testing::Values(
        BackCase{"MainMenuDoesNothing", false, nullptr, "MainState", "MainState"},
        BackCase{"MainMenuDoesNothingOnAPhone", false, nullptr, "MainState", "MainState", SDLK_AC_BACK},
        BackCase{"Settings", false, [](GameWorld& w) { EnterByName(w, "SettingState"); }, "SettingState", "MainState"},
        BackCase{"MoreHearts", false, [](GameWorld& w) { EnterByName(w, "MoreHeartsState"); }, "MoreHeartsState", "MainState",
                 SDLK_AC_BACK},
        BackCase{"ChooseName", false, [](GameWorld& w) { EnterByName(w, "ChooseNameState"); }, "ChooseNameState", "MainState"},
        BackCase{"Leaderboard", false, [](GameWorld& w) { EnterByName(w, "LeaderboardState"); }, "LeaderboardState", "MainState"},
        BackCase{"NameOverLeaderboard", false,
                 [](GameWorld& w) {
                     // Opens one popup over another with a few frames between them. The key closes
                     // just the upper one, so the expected state is the leaderboard and not the
                     // main menu.
                     EnterByName(w, "LeaderboardState");
                     w.Step(5);
                     EnterByName(w, "ChooseNameState");
                 },
                 "ChooseNameState", "LeaderboardState"},
        BackCase{"DailyReward", false, [](GameWorld& w) { EnterByName(w, "DailyRewardState"); }, "DailyRewardState", "MainState"},
        BackCase{"EndlessDifficulty", false, [](GameWorld& w) { EnterByName(w, "EndlessLevelSettingsState"); }, "EndlessLevelSettingsState",
                 "MainState"},
        BackCase{"LevelOpensPause", true, nullptr, "GameplayState", "PauseState"},
        BackCase{"LevelOpensPauseOnAPhone", true, nullptr, "GameplayState", "PauseState", SDLK_AC_BACK},
        BackCase{"PauseResumes", true, [](GameWorld& w) { OpenInLevel(w, "PauseState"); }, "PauseState", "GameplayState"},
        BackCase{"BuyBoosterCloses", true, [](GameWorld& w) { w.Global().Enter<BuyBoosterState, BoosterType>(BoosterType::Freeze); },
                 "BuyBoosterState", "GameplayState"},
        BackCase{"BoosterGuideGoesOn", true,
                 [](GameWorld& w) {
                     // As when its button opened it: the guide is marked shown, one booster in stock.
                     w.Store.SetInt("Tutorial_Freeze", 1);
                     w.Store.SetInt("Freeze", 1);
                     // The state takes the booster's whole configuration, looked up by type in the
                     // world's own root configuration, where the buy popup above takes just the
                     // type.
                     w.Global().Enter<BoosterGuideState, BoosterConfig>(w.Get<RootBoosterConfig>().GetByType(BoosterType::Freeze));
                 },
                 "BoosterGuideState", "GameplayState"},
        BackCase{"DefeatGivesUp", true, [](GameWorld& w) { OpenInLevel(w, "DefeatState"); }, "DefeatState", "LoseState"},
        BackCase{"LoseContinues", true, [](GameWorld& w) { OpenInLevel(w, "LoseState"); }, "LoseState", "GameplayState"},
        BackCase{"WinGoesToTheMenu", true, [](GameWorld& w) { OpenInLevel(w, "WinState"); }, "WinState", "MainState"}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.Name); });

// Both keys used in the rows above have to count as back. Backspace is checked as a near miss,
// since it is a different key despite its name.
TEST(BackKeyNames, EscapeAndThePhonesBackButtonAreTheBackKey) {
    EXPECT_TRUE(Engine::IsBackKey(SDLK_ESCAPE));
    EXPECT_TRUE(Engine::IsBackKey(SDLK_AC_BACK));
    EXPECT_FALSE(Engine::IsBackKey(SDLK_BACKSPACE));
}

}  // namespace
