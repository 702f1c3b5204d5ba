/*
 * Lists the board actions and pairs each with a text name in one lookup table.
 */
#pragma once
#include "Engine/Data/EnumTable.h"

namespace Mechanics {

// The player's board actions; each can be locked.
enum class TowerActionType { Spawn = 0, Upgrade = 1, Move = 2, Merge = 3, Swap = 4 };

// Being inline, the table is one object however many sources include it. Nothing derives its rows
// from the enum, so a new action needs a row here too.
inline const Engine::EnumTable<TowerActionType> TowerActionTypeNames{{TowerActionType::Spawn, "Spawn"},
                                                                     {TowerActionType::Upgrade, "Upgrade"},
                                                                     {TowerActionType::Move, "Move"},
                                                                     {TowerActionType::Merge, "Merge"},
                                                                     {TowerActionType::Swap, "Swap"}};

}  // namespace Mechanics
