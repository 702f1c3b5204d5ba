#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Screens/UIScreen.h"
#include "Infrastructure/UI/UIButton.h"
#include "Mechanics/EnvironmentSwitching/EnvironmentSwitcher.h"
#include "Mechanics/Roadmap/RoadmapGenerator.h"

#include <vector>

namespace Infrastructure {

class UIButtonStateMachine;

// The main menu's screen: the level map over a background, the hearts and coins, Play, and the
// buttons to the menu's popups.
class MainScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/MainScreen";

    // Set by the template.
    Engine::Ref<UIButton> PlayButton;
    Engine::Ref<Mechanics::RoadmapGenerator> Roadmap;
    // The level Play starts, written by the main state.
    Engine::Ref<Engine::Text> PlayLevelText;
    // The backgrounds the scene's switcher chooses from.
    std::vector<Engine::Ref<Engine::SceneNode>> Backgrounds;
    // State buttons to the menu's popups.
    Engine::Ref<UIButtonStateMachine> MoreHeartsButton;
    Engine::Ref<UIButtonStateMachine> SettingButton;
    Engine::Ref<UIButtonStateMachine> ChooseNameButton;
    Engine::Ref<UIButtonStateMachine> LeaderboardButton;

    // Also takes the screen's own services.
    void Construct(IScreenService& screenService, ISoundService& soundService, Mechanics::EnvironmentSwitcher& environmentSwitcher);
    void InjectDependencies(Engine::Container& container) override;

    static void RegisterPrefab();
};

}  // namespace Infrastructure
