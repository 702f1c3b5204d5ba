/*
 * Lists the kinds of flying reward effect and pairs each with its text name.
 */
#pragma once
#include "Engine/Data/EnumTable.h"

namespace Infrastructure {

enum class FlyEffectType {
    PowerUp = 0,
    FreezeBooster = 1,
    FirestormBooster = 2,
    Coins = 3,
    Score = 4,
    Heart = 5,
    Revive = 6,
};

// Being inline, the table is one object shared by every source that includes it; a new kind needs
// its row here too.
inline const Engine::EnumTable<FlyEffectType> FlyEffectTypeNames{
    {FlyEffectType::PowerUp, "PowerUp"},
    {FlyEffectType::FreezeBooster, "FreezeBooster"},
    {FlyEffectType::FirestormBooster, "FirestormBooster"},
    {FlyEffectType::Coins, "Coins"},
    {FlyEffectType::Score, "Score"},
    {FlyEffectType::Heart, "Heart"},
    {FlyEffectType::Revive, "Revive"},
};

}  // namespace Infrastructure
