#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Screens/UIScreen.h"

#include <string>
#include <string_view>
#include <utility>

namespace Infrastructure {

class SpriteFlyUIEffect;
class UIButton;
class UIButtonStateMachine;

// When the next heart comes, and one more heart for a rewarded advertisement within a daily limit.
class MoreHeartsScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/MoreHeartsScreen";

    // Set by the template.
    Engine::Ref<UIButton> AdHeartButton;
    Engine::Ref<Engine::Text> AdHeartButtonText;
    Engine::Ref<Engine::Text> RecoverTimerText;
    Engine::Ref<UIButtonStateMachine> CloseButton;
    // The heart won by an advertisement, flying from the button to the heart count; it flies
    // over the popup and goes with it.
    Engine::Ref<SpriteFlyUIEffect> HeartFlyUIEffect;

    // `account` is the day's (used, limit) of the heart advertisement; the button takes presses
    // while uses are left and `canOffer` (an advertisement is ready and the hearts are not full).
    void UpdateAdButtonState(std::pair<int, int> account, bool canOffer);
    void UpdateRecoverTimeText(int secondsRemaining, bool isFull, bool withHours);

    // "{0}/{1} Free": the uses left of the limit.
    static std::string AdButtonText(std::pair<int, int> account);
    // "All hearts recovered!" when full; "Next heart in: mm:ss" (with hours, "hh:mm:ss") while
    // time remains; "Giving +1 heart..." at 0.
    static std::string RecoverTimeText(int secondsRemaining, bool isFull, bool withHours);

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
