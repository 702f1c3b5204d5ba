#pragma once
#include "Infrastructure/Boosters/BoosterConfig.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"

namespace Infrastructure {

// The gameplay screen's four booster buttons, one per slot in this order, from the shipped
// booster data (or the given one).
GameplayScreen::BoosterBuilder BoosterButtonsBuilder();
GameplayScreen::BoosterBuilder BoosterButtonsBuilder(RootBoosterConfig config);

}  // namespace Infrastructure
