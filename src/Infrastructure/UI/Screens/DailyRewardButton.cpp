/*
 * Builds the main screen's gift button with a dark "DAILY" tag on it, and hands the button back to
 * the caller.
 */
#include "Infrastructure/UI/Screens/DailyRewardButton.h"

#include "Infrastructure/StateMachines/StateButtons/UIBaseComponentStateMachine.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/UI/RewardIcons.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"

namespace Infrastructure {

using namespace Engine;

UIButtonStateMachine& AddDailyRewardButton(SceneNode& screenRoot) {
    // The offset counts from the top right corner, 105 units in and 480 down; the button is set to
    // enter the state named "DailyRewardState".
    UIButtonStateMachine& button =
        // Down the right edge under the leaderboard's button; the left edge has settings and name.
        UIWidgets::AddStateIconButton(screenRoot, "DailyRewardButton", RewardIcons::Gift(), {1.0f, 0.0f}, 150.0f, UIStyle::Gold,
                                      Rgba::FromHex(0xC98A12), {-105.0f, 480.0f}, ButtonStateMode::Enter, "DailyRewardState");
    RectTransform& tag = UIStyle::Place(button.Node(), "Tag", {0.5f, 1.0f}, {150.0f, 50.0f}, {0.0f, 4.0f});
    // The tag takes no raycasts, so a press on it is not caught by this image instead of the
    // button.
    UIStyle::AddImage(tag.Node(), Rgba::FromHex(0x0F141F, 0.78f), 25.0f).RaycastTarget = false;
    UIWidgets::AddLabel(tag.Node(), "Label", "DAILY", {0.5f, 0.5f}, {150.0f, 46.0f}, 30.0f, UIStyle::Light, true);
    return button;
}

}  // namespace Infrastructure
