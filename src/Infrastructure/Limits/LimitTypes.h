#pragma once
#include "Engine/Data/EnumTable.h"

namespace Infrastructure {

// Actions capped per local calendar day.
enum class DailyLimitType {
    RewardedReviveAd = 0,
    RewardedHeartAd = 1,
};

// Actions capped per level; only ReviveAttempts is used by the code, the rest may stand in level data.
enum class LevelLimitType {
    ReviveAttempts = 0,
    FreezeBooster = 1,
    FirestormBooster = 2,
    LevelUpBooster = 3,
};

// Member names in member order.
const Engine::EnumTable<DailyLimitType>& DailyLimitTypeNames();
const Engine::EnumTable<LevelLimitType>& LevelLimitTypeNames();

}  // namespace Infrastructure
