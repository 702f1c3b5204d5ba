#pragma once

namespace Infrastructure {

// Registers the main menu's popup templates on the running engine: "ScreenPrefabs/SettingPopup",
// "ScreenPrefabs/ChooseNameScreen" and "ScreenPrefabs/MoreHeartsScreen".
void RegisterMenuPopupPrefabs();

}  // namespace Infrastructure
