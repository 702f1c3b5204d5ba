#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Boosters/BoosterConfig.h"
#include "Infrastructure/Screens/UIScreen.h"

namespace Infrastructure {

class PresenterCountBooster;
class UIButton;

// Sells one booster for coins or for a rewarded advertisement. Its state fills it on entry.
class BuyBoosterPopup : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/BuyBoosterPopup";

    // Set by the template.
    Engine::Ref<UIButton> CoinButton;
    Engine::Ref<UIButton> AdsButton;
    Engine::Ref<Infrastructure::PresenterCountBooster> PresenterCountBooster;  // attached by the booster feature
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::Image> iconImage;
    // Layout extras for wiring: the close button and the stock badge's text.
    Engine::Ref<UIButton> CloseButton;
    Engine::Ref<Engine::Text> countText;

    // Title, icon and coin price of the booster on sale.
    void Init(const BoosterConfig& config);

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
