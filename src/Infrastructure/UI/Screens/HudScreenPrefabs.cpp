/*
 * Gathers the template registrations of the level's screens and popups into one call.
 */
#include "Infrastructure/UI/Screens/HudScreenPrefabs.h"

#include "Infrastructure/Boosters/BoosterButtons.h"
#include "Infrastructure/UI/Screens/BoosterGuidePopup.h"
#include "Infrastructure/UI/Screens/BuyBoosterPopup.h"
#include "Infrastructure/UI/Screens/DefeatScreen.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Infrastructure/UI/Screens/LevelChooseEndlessPopup.h"
#include "Infrastructure/UI/Screens/LevelInfoPopup.h"
#include "Infrastructure/UI/Screens/LoseScreen.h"
#include "Infrastructure/UI/Screens/PausePopup.h"
#include "Infrastructure/UI/Screens/RoundChangePopup.h"
#include "Infrastructure/UI/Screens/WinScreen.h"
#include "Infrastructure/UI/TurnsViews/LayoutTurnsView.h"
#include "Mechanics/Tutorials/TutorialScreen.h"

namespace Infrastructure {

// The engine's runtime must be up before this is called, because registrations go through
// Runtime::Current(). A screen left out of this list has no template registered by this call.
void RegisterHudScreenPrefabs() {
    // The gameplay screen alone takes an argument here: the builder that fills its booster slots,
    // which would otherwise stay bare.
    GameplayScreen::RegisterPrefab(BoosterButtonsBuilder());
    BoosterGuidePopup::RegisterPrefab();
    LevelInfoPopup::RegisterPrefab();
    RoundChangePopup::RegisterPrefab();
    PausePopup::RegisterPrefab();
    BuyBoosterPopup::RegisterPrefab();
    LayoutTurnsView::RegisterPrefabs();
    LevelChooseEndlessPopup::RegisterPrefab();
    WinScreen::RegisterPrefab();
    DefeatScreen::RegisterPrefab();
    LoseScreen::RegisterPrefab();
    Mechanics::TutorialScreen::RegisterPrefab();
}

}  // namespace Infrastructure
