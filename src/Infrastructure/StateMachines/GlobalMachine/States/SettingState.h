#pragma once
#include "Infrastructure/StateMachines/GlobalMachine/States/SettingButtonState.h"
#include "Infrastructure/UI/Screens/SettingPopup.h"

namespace Infrastructure {

// The main menu's settings popup; left by its state buttons only.
class SettingState final : public SettingButtonState<SettingPopup> {
public:
    static constexpr std::string_view Name = "SettingState";
    using SettingButtonState::SettingButtonState;
};

}  // namespace Infrastructure
