/*
 * Lists the effect kinds and pairs each with its text name; a new kind needs both.
 */
#pragma once
#include "Engine/Data/EnumTable.h"

namespace Mechanics {

enum class EffectType { None = 0, Freeze = 1, DoubleFire = 2 };

inline const Engine::EnumTable<EffectType> EffectTypeNames{
    {EffectType::None, "None"}, {EffectType::Freeze, "Freeze"}, {EffectType::DoubleFire, "DoubleFire"}};

}  // namespace Mechanics
