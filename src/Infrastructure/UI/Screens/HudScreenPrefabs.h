#pragma once

namespace Infrastructure {

// Registers the level's screen templates on the running engine: "ScreenPrefabs/GameplayScreen",
// "ScreenPrefabs/LevelInfoPopup", "ScreenPrefabs/RoundChangePopup", "ScreenPrefabs/PausePopup",
// "ScreenPrefabs/BuyBoosterPopup", and the turn counter "TurnsViews/LayoutTurnsView" with its cell.
void RegisterHudScreenPrefabs();

}  // namespace Infrastructure
