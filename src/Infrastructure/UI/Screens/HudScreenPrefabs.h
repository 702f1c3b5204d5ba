#pragma once

namespace Infrastructure {

// Registers the level's screen templates on the running engine: "ScreenPrefabs/GameplayScreen",
// "ScreenPrefabs/LevelInfoPopup", "ScreenPrefabs/RoundChangePopup", "ScreenPrefabs/PausePopup",
// "ScreenPrefabs/BuyBoosterPopup", the level start and end screens ("ScreenPrefabs/LevelChooseEndlessPopup",
// "ScreenPrefabs/WinScreen", "ScreenPrefabs/DefeatScreen", "ScreenPrefabs/LoseScreen"), and the turn counter "TurnsViews/LayoutTurnsView"
// with its cell.
void RegisterHudScreenPrefabs();

}  // namespace Infrastructure
