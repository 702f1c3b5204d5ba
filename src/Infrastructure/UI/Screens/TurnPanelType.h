#pragma once
#include "Engine/Data/EnumTable.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"

namespace Infrastructure {

// The gameplay screen's phase panels.
enum class TurnPanelType { Player = 0, Enemy = 1 };

const Engine::EnumTable<TurnPanelType>& TurnPanelTypeNames();

// One designer-filled pair of the gameplay screen: a phase and the panel shown during it.
struct TurnPanelEntry {
    TurnPanelType Type = TurnPanelType::Player;
    Engine::Ref<Engine::SceneNode> Panel;
};

}  // namespace Infrastructure
