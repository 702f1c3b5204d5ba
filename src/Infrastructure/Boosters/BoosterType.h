#pragma once
#include "Engine/Data/EnumTable.h"

namespace Infrastructure {

// The member name is the stock's storage key, so never rename a member.
enum class BoosterType {
    None = 0,
    Firestorm = 1,
    Freeze = 2,
    PowerUp = 3,
    DoubleAttack = 4,
};

inline const Engine::EnumTable<BoosterType> BoosterTypeNames{
    {BoosterType::None, "None"},       {BoosterType::Firestorm, "Firestorm"},       {BoosterType::Freeze, "Freeze"},
    {BoosterType::PowerUp, "PowerUp"}, {BoosterType::DoubleAttack, "DoubleAttack"},
};

}  // namespace Infrastructure
