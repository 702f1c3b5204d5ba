/*
 * Supplies the name tables for both limit enums, each built on the first call and shared
 * afterwards. The daily names also form part of the saved keys, so they must stay stable for
 * stored counts to be found.
 */
#include "Infrastructure/Limits/LimitTypes.h"

namespace Infrastructure {

const Engine::EnumTable<DailyLimitType>& DailyLimitTypeNames() {
    static const Engine::EnumTable<DailyLimitType> names{
        {DailyLimitType::RewardedReviveAd, "RewardedReviveAd"},
        {DailyLimitType::RewardedHeartAd, "RewardedHeartAd"},
    };
    return names;
}

const Engine::EnumTable<LevelLimitType>& LevelLimitTypeNames() {
    static const Engine::EnumTable<LevelLimitType> names{
        {LevelLimitType::ReviveAttempts, "ReviveAttempts"},
        {LevelLimitType::FreezeBooster, "FreezeBooster"},
        {LevelLimitType::FirestormBooster, "FirestormBooster"},
        {LevelLimitType::LevelUpBooster, "LevelUpBooster"},
    };
    return names;
}

}  // namespace Infrastructure
