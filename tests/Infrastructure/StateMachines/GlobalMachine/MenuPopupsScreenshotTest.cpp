// Draws the main menu and each of its popups as the game shows them at phone size (kept in
// TM_SCREENSHOT_DIR when set) so the look can be checked.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Core/Clock.h"
#include "Engine/UI/InputField.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Saving/SaveService.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/ChooseNameState.h"
#include "Infrastructure/Times/RealTimeWrapper.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

namespace {

using namespace Infrastructure;
using FlowTests::GameWorld;

class MenuPopupsScreenshotTest : public ::testing::Test {
protected:
    // The ASSERT returns only from this helper, so a missing frame fails the test while the later
    // popups are still shot. The pixel check tells a drawn screen from one left at the clear
    // colour at that spot.
    void Shoot(const std::string& name) {
        World.Step(30);  // pop-ins settle
        auto frame = TestSupport::TakeScreenshot(World.Runtime.ActiveScene(), name);
        ASSERT_NE(frame, nullptr);
        EXPECT_NE(frame->ReadPixel(540, 900), TestSupport::ScreenshotClear);
    }

    // Declared ahead of World, so the override already stands while the game is built and is
    // lifted only after the game is gone.
    Engine::ManualClock Clock{Engine::DateTime::FromCivil(2026, 3, 10, 12)};
    Engine::ScopedClockOverride ClockOverride{Clock};
    GameWorld World;
};

TEST_F(MenuPopupsScreenshotTest, TheMenuAndItsPopups) {
    ASSERT_TRUE(World.StartToMain());
    World.Get<HeartsCollector>().Set(3);
    World.Get<RealTimeWrapper>().SetLastTime(TimerKey::HeartRecovery, Clock.UtcNow().AddSeconds(-17));
    Shoot("MainMenu");

    World.Global().Enter("SettingState");
    Shoot("SettingPopup");
    World.Global().EnterPrevious();

    World.Global().Enter("MoreHeartsState");
    Shoot("MoreHeartsScreen");
    World.Global().EnterPrevious();

    // Reopened with a name saved: the field shows it.
    SaveService::SaveString(SaveKey::PlayerName, "Captain Zoë");
    World.Global().Enter("ChooseNameState");
    Shoot("ChooseNameScreen");
}

}  // namespace
