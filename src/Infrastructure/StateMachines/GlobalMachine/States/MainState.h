#pragma once
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/UI/Screens/MainScreen.h"

namespace Infrastructure {

// The main menu.
class MainState final : public BaseScreenState<MainScreen> {
public:
    static constexpr std::string_view Name = "MainState";
};

}  // namespace Infrastructure
