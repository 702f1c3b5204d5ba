#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/Screens/UIScreen.h"

#include <utility>
#include <vector>

namespace Infrastructure {

class PresenterRevive;
class UIButton;

// A defeat with revive attempts left: the attempts as pips, revive from stock or by an
// advertisement, or give up.
class DefeatScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/DefeatScreen";
    static constexpr float PipSpacing = 130.0f;

    // Set by the template.
    Engine::Ref<UIButton> InventoryReviveButton;
    Engine::Ref<UIButton> AdReviveButton;
    Engine::Ref<UIButton> GiveUpButton;
    Engine::Ref<Engine::Text> AdRevivesCountText;
    std::vector<Engine::Ref<Engine::Toggle>> Toggles;
    Engine::Ref<Engine::SceneNode> AdTimer;
    Engine::Ref<PresenterRevive> RevivesInStock;  // on the stock button: how many revives the player holds

    // Pip i is on while i < limit - used; pips past the limit are hidden.
    void UpdateReviveAttempts(std::pair<int, int> usedAndLimit);
    // The stock button takes presses with a revive in stock, the advertisement button while the
    // day's advertisement revives (used, limit) have room and one is ready; the timer shows once
    // they are gone.
    void UpdateButtonsStates(bool hasInInventory, std::pair<int, int> usedAndLimit, bool isAdReady = true);
    // Both revive buttons, while one revive runs.
    void SetReviveButtonsInteractable(bool interactable);

    static Engine::Prefab RegisterPrefab();
};

}  // namespace Infrastructure
