#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/LevelsService/DifficultyLevels.h"
#include "Infrastructure/Screens/UIScreen.h"
#include "Mechanics/SwipeCarousel/CarouselSwipeController.h"

#include <utility>
#include <vector>

namespace Infrastructure {

class UIButton;

// The endless-mode difficulty choice: the four difficulties as pages of a swipe carousel with page
// dots (the page in the middle is chosen, a tap on a card chooses it too), and Play.
class LevelChooseEndlessPopup : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/LevelChooseEndlessPopup";

    // Set by the template.
    Engine::Ref<UIButton> PlayButton;
    Engine::Ref<UIButton> CloseButton;
    std::vector<std::pair<DifficultyLevel, Engine::Ref<Engine::Toggle>>> difficultyToggles;  // in page order
    Engine::Ref<Mechanics::CarouselSwipeController> Carousel;

    // The authored rows, each with the template's toggle of its difficulty; a difficulty without a
    // playable level has its row hidden.
    std::vector<DifficultyAndConfigPair> DifficultyLevels;

    void Construct(IScreenService& screenService, ISoundService& soundService, const EndlessDifficultiesConfig& difficulties);
    void InjectDependencies(Engine::Container& container) override;

    // The difficulty of the page the carousel came to rest on.
    void ChoosePage(int index);

    static Engine::Prefab RegisterPrefab();

private:
    Engine::ScopedConnection _pageChosen;
};

}  // namespace Infrastructure
