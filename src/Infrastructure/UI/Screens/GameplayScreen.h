#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Screens/UIScreen.h"
#include "Infrastructure/UI/Screens/TurnPanelType.h"

#include <functional>
#include <vector>

namespace Mechanics {
class GameSpeedView;
}

namespace Infrastructure {

class FrostOverlay;
class UIBeginDragButton;
class UIBoosterButton;
class UIButton;
class TowerButtonPowerPresenter;

// The level's head-up display: round, turn and score texts, the phase panels, the tower-spawn
// button with the next tower's power, and the booster buttons.
class GameplayScreen : public UIScreen {
public:
    static constexpr std::string_view PrefabPath = "ScreenPrefabs/GameplayScreen";

    // Set by the template.
    Engine::Ref<UIBeginDragButton> StartTowerSpawnButton;
    std::vector<TurnPanelEntry> turnPanels;
    std::vector<Engine::Ref<UIBoosterButton>> ButtonBoosters;
    Engine::Ref<Engine::Text> RoundText;
    Engine::Ref<Engine::Text> TurnsText;
    Engine::Ref<Engine::Text> ScoreText;
    // Layout extras for wiring: the pause popup's opener, the spawn button's power text and the
    // row the booster buttons sit in.
    Engine::Ref<UIButton> PauseButton;  // a state button entering "PauseState"
    Engine::Ref<TowerButtonPowerPresenter> PowerPresenter;
    Engine::Ref<Engine::SceneNode> BoosterSlots;
    // The enemy phase's speed switch.
    Engine::Ref<Mechanics::GameSpeedView> SpeedView;
    // The freeze's frost over the board.
    Engine::Ref<FrostOverlay> Frost;

    // Hides every panel, then shows the first one of the phase.
    void SetTurnPanel(TurnPanelType id);
    // No phase panel: before a level's first phase.
    void HideTurnPanels();

    // Puts booster buttons into the template's slots (one slot node each, four slots, two on either
    // side of the spawn button), adding each to ButtonBoosters.
    using BoosterBuilder = std::function<void(GameplayScreen& screen, std::vector<Engine::SceneNode*>& slots)>;
    // Registers the template under PrefabPath; a later call replaces it.
    static Engine::Prefab RegisterPrefab(BoosterBuilder addBoosters = {});
};

}  // namespace Infrastructure
