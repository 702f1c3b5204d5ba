#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/LevelsService/DifficultyLevels.h"
#include "Infrastructure/Screens/UIScreen.h"

#include <utility>
#include <vector>

namespace Infrastructure {

class UIButton;

// The endless-mode difficulty choice: four toggles, one per difficulty, and Play.
class LevelChooseEndlessPopup : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/LevelChooseEndlessPopup";

    // Set by the template.
    Engine::Ref<UIButton> PlayButton;
    Engine::Ref<UIButton> CloseButton;
    std::vector<std::pair<DifficultyLevel, Engine::Ref<Engine::Toggle>>> difficultyToggles;

    // The authored rows, each with the template's toggle of its difficulty; a difficulty without a
    // playable level has its row hidden.
    std::vector<DifficultyAndConfigPair> DifficultyLevels;

    void Construct(IScreenService& screenService, ISoundService& soundService, const EndlessDifficultiesConfig& difficulties);
    void InjectDependencies(Engine::Container& container) override;

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
