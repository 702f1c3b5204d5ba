#pragma once
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/UI/Screens/MainScreen.h"

namespace Infrastructure {

// The main menu.
class MainState final : public BaseScreenState<MainScreen> {};

}  // namespace Infrastructure
