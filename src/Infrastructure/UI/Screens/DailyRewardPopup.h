#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Screens/UIScreen.h"
#include "Infrastructure/UI/UIButton.h"
#include "Mechanics/DailyRewards/RewardCell.h"
#include "Mechanics/DailyRewards/RewardOpenPanel.h"
#include "Mechanics/Misc/CountdownToNextDay.h"

#include <vector>

namespace Infrastructure {

// Seven day cells; the day's cell is opened onto a panel and claimed there.
class DailyRewardPopup : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/DailyRewardPopup";

    // Set by the template.
    std::vector<Engine::Ref<Mechanics::RewardCell>> RewardItems;  // in day order
    Engine::Ref<UIButton> OpenButton;
    Engine::Ref<Mechanics::RewardOpenPanel> OpenPanel;
    Engine::Ref<Engine::SceneNode> OpenPanelSlot;
    std::vector<Engine::Ref<Engine::SceneNode>> ObjectsToHideOnOpen;
    Engine::Ref<UIButton> CloseButton;
    Engine::Ref<Engine::Text> ComeBackText;                        // in the open button's place once today's gift is taken
    Engine::Ref<Mechanics::CountdownToNextDay> NextGiftCountdown;  // on the come-back line: the time to local midnight

    static void RegisterPrefab();
};

}  // namespace Infrastructure
